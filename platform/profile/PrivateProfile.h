// Private-profile (INI) files as the original platform kept them: "[Section]" header lines and
// "key=value" lines, section and key names compared without regard to case, blanks around
// names and values ignored, and every line a write does not touch kept byte for byte.
//
// Lines end in LF, CR LF or a lone CR. A file that starts with a UTF-16 byte-order mark is read
// as UTF-16 (little- or big-endian, as the mark says) and written back in it; one that does not
// decode as UTF-16 is left alone (defaults answer, writes fail), and so is one without a mark
// that holds a NUL byte, as UTF-16 without its mark does. Any other file is taken as bytes, a
// UTF-8 byte-order mark kept first.
//
// Which files are used at all: a file that belongs to the user or the administrator, in a
// folder that does too and that no one else may write to (a group of the user's alone is no
// one else). A link on the way, to the file or to a folder, is followed only from such a folder,
// every link of a chain alike, and a link to the file only to a file the user owns. (On
// Windows the file's owner is checked, and no link to the file is followed at all.) A file the
// user may not write, or that no one may write, is not written. Reads of a file that may not
// be used answer the defaults, writes to it fail.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// Files larger than this are neither read (defaults answer) nor written (the write fails).
constexpr size_t kMaxProfileBytes = 1024 * 1024;

// The value as an integer: its leading decimal digits after blanks; 0 when there are none or a
// minus sign comes first; 32767 when larger. The default when the file, the section or the key
// is missing, or when the path is not a settings file that may be used.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path);

// The value with its surrounding blanks removed, or the default as for the integer read.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path);

// Sets key=value in the section: replaces the key's line, or adds the key after the last key of
// its section, or adds the section at the end, or creates the file (and its folders, for the
// user alone; on Windows they take the permissions of the folder they are made in, the user's
// application data). The file is replaced as a whole: whenever the program stops, the file is
// the old one or the new one. The replacement keeps the file's mode, owner and group (on
// Windows its attributes; a new file is the user's alone), its own line ending (LF for a new file),
// its encoding and its byte-order mark. False when nothing could be written; the file is then as it
// was and no temporary remains. Names and values holding a line break, a key holding '=' and a
// section holding ']' are refused, since they could not be read back. Temporaries of the user's own
// that an interrupted write left beside the file are removed.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& path);

// One key and its value, for writing several at once.
struct ProfileWrite {
    std::string_view key;
    std::string value;
};

// The keys set in their order, each as WritePrivateProfileString sets it, in one replacement
// of the file: it holds all of them or none. When one of them is refused, none is written.
bool WritePrivateProfileStrings(std::string_view section, std::span<const ProfileWrite> writes,
                                const std::string& path);

// The pure part of the above, on the file's bytes. ParseProfileValue answers nothing when the
// section or key is missing or the bytes do not decode; EditProfile answers the new bytes, or
// nothing when a name is refused or the bytes do not decode.
std::optional<std::string> ParseProfileValue(std::string_view bytes, std::string_view section,
                                             std::string_view key);
std::optional<std::string> EditProfile(std::string_view bytes, std::string_view section,
                                       std::span<const ProfileWrite> writes);
std::optional<std::string> EditProfile(std::string_view bytes, std::string_view section,
                                       std::string_view key, std::string_view value);
// The integer reading of a value, as GetPrivateProfileInt does it.
int ProfileIntFromText(std::string_view value);

// Where the settings file named fileName lives. A file of that name beside the program (in
// exeDir) wins when it is a file, not a link, and it and its folder belong to the user or the
// administrator and no one else may write to them (on Windows: no one but the user or the
// administrators may change it). Otherwise it lies in the program's folder (folderName) of the
// user's configuration folder ($XDG_CONFIG_HOME when that is absolute, else $HOME/.config when
// that is; on Windows %APPDATA%), and without one it is nowhere: the empty path, which answers
// the defaults and writes nothing. Without a folder name the file is beside the program.
// Paths are UTF-8.
std::string ResolveSettingsPath(std::string_view fileName, const std::string& exeDir,
                                std::string_view folderName);

// The folder of the running program, from /proc/self/exe (on Windows from the system's own
// record of the program's file); "." when it cannot be told.
std::string ExecutableDir();

}  // namespace plat
