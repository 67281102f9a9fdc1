// What the settings files ask of the system, in one place: where the program and the user's
// configuration are, which files may be used, reading a file and replacing it whole.
// PrivateProfile.cpp holds everything else and reaches files only through these;
// ProfilePosix.cpp supplies them on POSIX systems, and another system supplies a file of its
// own (the rules they keep are those of PrivateProfile.h). Paths are UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace plat::profile_files {

// The user's configuration folder, or empty when the environment names none that is absolute.
std::string UserConfigFolder();

// Whether a settings file found beside the program may be used: a file, not a link, that like
// its folder belongs to the user or the administrator and may be changed by no one else.
bool TrustedBesideProgram(const std::string& path);

// A settings file as read: its bytes, or why there are none.
enum class FileState { Read, Missing, Unusable };
struct FileBytes {
    FileState state = FileState::Unusable;
    std::string bytes;
};

// The file at path when it may be used, at most maxBytes of it (a larger one is Unusable).
// Never blocks: a FIFO or a device is Unusable.
FileBytes ReadSettingsFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path whole, making its folders when they are missing. `edit` is given
// the file as it is (Read or Missing) and answers the new bytes, or nothing to leave it alone.
// Whenever the program stops, the file is the old one or the new one. False when nothing was
// written; no temporary then remains.
using Edit = std::function<std::optional<std::string>(const FileBytes& old)>;
bool ReplaceSettingsFile(const std::string& path, std::size_t maxBytes, const Edit& edit);

}  // namespace plat::profile_files
