#include "platform/profile/Profile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/profile/ProfileFiles.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of the file: [start, contentEnd) is its text, [contentEnd, end) its line break.
struct Line {
    size_t start;
    size_t contentEnd;
    size_t end;
};

enum class Kind { Other, Blank, Section, Key };

struct Parsed {
    std::string_view text;  // the whole file, byte-order mark included
    std::vector<Line> lines;
    std::string_view eol;  // the file's own line ending

    std::string_view Content(const Line& l) const {
        return text.substr(l.start, l.contentEnd - l.start);
    }
};

Parsed Parse(std::string_view text) {
    Parsed p{text, {}, "\n"};
    size_t at = text.substr(0, 3) == kBom ? 3 : 0;
    bool eolSeen = false;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        size_t contentEnd = nl == std::string_view::npos ? text.size() : nl;
        if (nl != std::string_view::npos && nl > at && text[nl - 1] == '\r') contentEnd = nl - 1;
        if (nl != std::string_view::npos && !eolSeen) {
            p.eol = contentEnd + 1 == nl ? "\r\n" : "\n";
            eolSeen = true;
        }
        p.lines.push_back({at, contentEnd, end});
        at = end;
    }
    return p;
}

// What a line is; for a section header its name, for a key line its key and value.
Kind Classify(std::string_view content, std::string_view* name, std::string_view* value) {
    std::string_view t = Trim(content);
    if (t.empty()) return Kind::Blank;
    if (t.front() == ';') return Kind::Other;  // a comment
    if (t.front() == '[') {
        size_t close = t.find(']');
        *name =
            Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return Kind::Section;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return Kind::Other;
    *name = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return name->empty() ? Kind::Other : Kind::Key;
}

// Where a section and a key were found: line indices, or -1.
struct Location {
    long header = -1;
    long key = -1;
    long lastKey = -1;  // the section's last key line
    std::string_view value;
};

Location Locate(const Parsed& p, std::string_view section, std::string_view key) {
    Location loc;
    bool inside = false;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        std::string_view name, value;
        Kind kind = Classify(p.Content(p.lines[i]), &name, &value);
        if (kind == Kind::Section) {
            if (inside) break;  // the first section of that name is the one that counts
            if (SameName(name, section)) {
                inside = true;
                loc.header = static_cast<long>(i);
            }
        } else if (kind == Kind::Key && inside) {
            loc.lastKey = static_cast<long>(i);
            if (loc.key < 0 && SameName(name, key)) {
                loc.key = static_cast<long>(i);
                loc.value = value;
            }
        }
    }
    return loc;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

#ifndef _WIN32
// Reads a regular file of at most kMaxProfileBytes; nothing for anything else. A FIFO or a
// device must not block the reader, hence O_NONBLOCK and the check on the opened file.
std::optional<std::string> ReadProfileFile(const std::string& path, bool* missing = nullptr) {
    if (missing) *missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > static_cast<off_t>(kMaxProfileBytes)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > kMaxProfileBytes) {  // grew while being read
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return data;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so that a reader sees the old file or the new one, never half of one. The temporary's
// name is this process's and the first number free: one write runs at a time, and one left by
// a crash is passed over.
bool ReplaceFile(const fs::path& target, std::string_view data, mode_t mode) {
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                      std::to_string(attempt));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data);
    if (ok && mode != 0) ok = ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // the rename itself reaches the disk; a failure here loses nothing
        ::close(dfd);
    }
    return true;
}

#else
// Windows' own file operations stand in ProfileWindows.cpp.
std::optional<std::string> ReadProfileFile(const std::string& path) {
    profile_files::FileBytes file = profile_files::ReadSettingsFile(path, kMaxProfileBytes);
    if (file.state != profile_files::FileState::Read) return std::nullopt;
    return std::move(file.bytes);
}
#endif

}  // namespace

int ProfileIntFromText(std::string_view value) {
    value = Trim(value);
    long result = 0;
    size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        result = result * 10 + (value[i] - '0');
        if (result > 32767) return 32767;
    }
    return static_cast<int>(result);
}

std::optional<std::string> ParseProfileValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    Parsed p = Parse(text);
    Location loc = Locate(p, Trim(section), Trim(key));
    if (loc.key < 0) return std::nullopt;
    return std::string(loc.value);
}

std::optional<std::string> EditProfile(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || key.find('=') != std::string_view::npos ||
        section.find(']') != std::string_view::npos || key.front() == '[' || key.front() == ';')
        return std::nullopt;

    Parsed p = Parse(text);
    Location loc = Locate(p, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    std::string out(text);

    if (loc.key >= 0) {
        const Line& l = p.lines[static_cast<size_t>(loc.key)];
        out.replace(l.start, l.contentEnd - l.start, keyLine);
        return out;
    }
    if (loc.header >= 0) {
        const Line& after =
            p.lines[static_cast<size_t>(loc.lastKey >= 0 ? loc.lastKey : loc.header)];
        std::string insert;
        if (after.contentEnd == after.end) insert += p.eol;  // the last line had no line break
        insert += keyLine;
        insert += p.eol;
        out.insert(after.end, insert);
        return out;
    }
    if (!out.empty() && out.back() != '\n' && out != kBom) out += p.eol;
    out += "[" + std::string(section) + "]";
    out += p.eol;
    out += keyLine;
    out += p.eol;
    return out;
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
    auto text = ReadProfileFile(path);
    if (!text) return defaultValue;
    auto value = ParseProfileValue(*text, section, key);
    return value ? ProfileIntFromText(*value) : defaultValue;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path) {
    auto text = ReadProfileFile(path);
    if (!text) return std::string(defaultValue);
    auto value = ParseProfileValue(*text, section, key);
    return value ? *value : std::string(defaultValue);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& path) {
    if (path.empty()) return false;
#ifdef _WIN32
    return profile_files::ReplaceSettingsFile(
        path, kMaxProfileBytes,
        [&](const profile_files::FileBytes& old) -> std::optional<std::string> {
            std::optional<std::string> edited = EditProfile(old.bytes, section, key, value);
            if (edited && edited->size() > kMaxProfileBytes) return std::nullopt;
            return edited;
        });
#else
    std::error_code ec;
    fs::path target(path);
    // A link is followed, so that the file it names is the one rewritten.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::canonical(target, ec);
        if (ec) return false;
    }
    const fs::path dir = target.parent_path();
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) return false;
    }

    mode_t mode = 0;
    std::string text;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;  // a folder, a FIFO, a device: left alone
        bool missing = false;
        auto read = ReadProfileFile(target.string(), &missing);
        if (!read) return false;
        text = std::move(*read);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    auto edited = EditProfile(text, section, key, value);
    if (!edited || edited->size() > kMaxProfileBytes) return false;
    return ReplaceFile(target, *edited, mode);
#endif
}

std::string ResolveSettingsPath(std::string_view fileName, const std::string& exeDir,
                                std::string_view folderName) {
#ifdef _WIN32
    const fs::path beside = PathFromUtf8(exeDir) / PathFromUtf8(fileName);
    if (folderName.empty() || profile_files::TrustedBesideProgram(Utf8FromPath(beside)))
        return Utf8FromPath(beside);
    const std::string config = profile_files::UserConfigFolder();
    if (config.empty()) return Utf8FromPath(beside);
    return Utf8FromPath(PathFromUtf8(config) / PathFromUtf8(folderName) / PathFromUtf8(fileName));
#else
    std::error_code ec;
    const fs::path beside = fs::path(exeDir) / fs::path(fileName);
    if (folderName.empty() || fs::is_regular_file(beside, ec)) return beside.string();
    const fs::path folder(folderName);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / folder / fileName).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".config" / folder / fileName).string();
    return beside.string();
#endif
}

#ifndef _WIN32
std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}
#endif

}  // namespace plat
