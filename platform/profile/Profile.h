// Private-profile (INI) files as the original platform kept them: "[Section]" header lines and
// "key=value" lines, section and key names compared without regard to case, blanks around
// names and values ignored, and every line a write does not touch kept byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Files larger than this are neither read (defaults answer) nor written (the write fails).
constexpr size_t kMaxProfileBytes = 1024 * 1024;

// The value as an integer: its leading decimal digits after blanks; 0 when there are none or a
// minus sign comes first; 32767 when larger. The default when the file, the section or the key
// is missing, or when the path is not a readable regular file.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path);

// The value with its surrounding blanks removed, or the default as for the integer read.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path);

// Sets key=value in the section: replaces the key's line, or adds the key after the last key of
// its section, or adds the section at the end, or creates the file (and its folder). The file
// is replaced atomically and keeps its own line ending (LF for a new file) and byte-order mark.
// False when nothing could be written; the file is then as it was and no temporary remains.
// Names and values holding a line break, a key holding '=' and a section holding ']' are
// refused, since they could not be read back.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& path);

// The pure part of the above, on the file's bytes. ParseProfileValue answers nothing when the
// section or key is missing; EditProfile answers the new bytes, or nothing when the names are
// refused.
std::optional<std::string> ParseProfileValue(std::string_view text, std::string_view section,
                                             std::string_view key);
std::optional<std::string> EditProfile(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);
// The integer reading of a value, as GetPrivateProfileInt does it.
int ProfileIntFromText(std::string_view value);

// Where the settings file named fileName lives: an existing file of that name in exeDir wins;
// otherwise $XDG_CONFIG_HOME/<folderName>/<fileName> when that variable is set and absolute,
// else $HOME/.config/<folderName>/<fileName>. Without a folder name the file is beside the
// program. On Windows a file beside the program wins when no one but the user or the
// administrators may change it, and the folder is the user's application data (%APPDATA%).
// Paths are UTF-8.
std::string ResolveSettingsPath(std::string_view fileName, const std::string& exeDir,
                                std::string_view folderName);

// The folder of the running program, from /proc/self/exe (on Windows from the system's own
// record of the program's file); "." when it cannot be told.
std::string ExecutableDir();

}  // namespace plat
