// The settings files on a POSIX system: ownership and modes decide which files may be used,
// files are opened without following a link or blocking, and a file is replaced by a
// temporary beside it that is synced and renamed over it.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile/PrivateProfile.h"
#include "platform/profile/ProfileFiles.h"

namespace plat {

namespace profile_files {

namespace {

namespace fs = std::filesystem;

// A temporary older than this is stale whoever made it: a write takes milliseconds.
constexpr time_t kStaleSeconds = 600;

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when the close reports an error (a write that did not reach the file).
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

// A group of the user's alone, as systems with a private group for every user give them: the
// user's primary group, named as the user, with no other member.
bool UsersOwnGroup(gid_t gid) {
    std::vector<char> buf(16384);
    struct passwd pw, *user = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size() / 2, &user) != 0 || !user ||
        user->pw_gid != gid)
        return false;
    struct group gr, *found = nullptr;
    char* rest = buf.data() + buf.size() / 2;
    if (::getgrgid_r(gid, &gr, rest, buf.size() / 2, &found) != 0 || !found ||
        std::strcmp(found->gr_name, user->pw_name) != 0)
        return false;
    for (char** member = found->gr_mem; *member; ++member)
        if (std::strcmp(*member, user->pw_name) != 0) return false;
    return true;
}

// The user's or the administrator's, and writable by no one else: as ssh asks of its files.
bool OwnedAndClosed(const struct stat& st) {
    const uid_t me = ::geteuid();
    if (st.st_uid != me && st.st_uid != 0) return false;
    if (st.st_mode & S_IWOTH) return false;
    return !(st.st_mode & S_IWGRP) || UsersOwnGroup(st.st_gid);
}

fs::path FolderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// Whether the open folder may be trusted with what lies in it: a link found there, or the
// settings file itself.
bool ClosedFolder(int folder) {
    struct stat st;
    return ::fstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && OwnedAndClosed(st);
}

// The names of a path in their order ("" and "." name nothing), and whether a link gave them.
struct Name {
    std::string text;
    bool fromLink = false;
};
std::deque<Name> Names(std::string_view path, bool fromLink) {
    std::deque<Name> names;
    while (!path.empty()) {
        const std::size_t slash = std::min(path.find('/'), path.size());
        const std::string_view name = path.substr(0, slash);
        if (!name.empty() && name != ".") names.push_back({std::string(name), fromLink});
        path.remove_prefix(std::min(slash + 1, path.size()));
    }
    return names;
}

// What the link says, or nothing.
std::optional<std::string> LinkText(int folder, const std::string& name) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        if (text.size() >= 65536) return std::nullopt;
        text.resize(text.size() * 2);
    }
}

// As many links as the system's own lookups follow before they give up.
constexpr int kMaxLinks = 40;

Fd OpenStart(bool absolute) {
    return Fd(::open(absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Where the settings file is: its folder, opened and checked, and its name in it.
struct Place {
    Fd folder;
    std::string name;
};

// The path is walked a name at a time and its links are followed by hand, so that every step
// is checked, as ssh and sudo check the way to their files: a link, whether it names the file
// or a folder on the way, is followed only from a folder that belongs to the user or root and
// that no one else may write to, and the file lies in such a folder too. A link to the file
// leads only to a file of the user's own. When `makeFolders` says so, the path's missing
// folders are made, for the user alone; a missing file is a place to make it. What a link
// names must be there.
std::optional<Place> Find(const std::string& path, bool makeFolders) {
    std::deque<Name> names = Names(path, false);
    Fd folder = OpenStart(!path.empty() && path[0] == '/');
    int links = 0;
    bool linkToFile = false;
    while (folder && !names.empty()) {
        const Name name = std::move(names.front());
        names.pop_front();
        const char* const text = name.text.c_str();
        const bool last = names.empty();
        struct stat st;
        if (name.text == "..") {
            if (last) return std::nullopt;
            folder = Fd(::openat(folder.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        if (::fstatat(folder.Get(), text, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || name.fromLink || linkToFile) return std::nullopt;
            if (last) {
                if (!ClosedFolder(folder.Get())) return std::nullopt;
                return Place{std::move(folder), name.text};
            }
            if (!makeFolders) return std::nullopt;
            ::mkdirat(folder.Get(), text, 0700);  // opening it tells whether it worked
        } else if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks || !ClosedFolder(folder.Get())) return std::nullopt;
            const std::optional<std::string> target = LinkText(folder.Get(), name.text);
            if (!target || target->empty()) return std::nullopt;
            if (last) linkToFile = true;
            std::deque<Name> more = Names(*target, true);
            names.insert(names.begin(), more.begin(), more.end());
            if ((*target)[0] == '/') folder = OpenStart(true);
            continue;
        } else if (last) {
            if (!ClosedFolder(folder.Get()) ||
                (linkToFile && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())))
                return std::nullopt;
            return Place{std::move(folder), name.text};
        }
        folder = Fd(::openat(folder.Get(), text, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return std::nullopt;
}

// The file at its place, and what it is; never through a link, never waiting on a FIFO. Only
// a file of the user's or root's is used: not a hard link to another user's file.
FileBytes ReadAt(const Place& place, std::size_t maxBytes, struct stat* st) {
    Fd fd(::openat(place.folder.Get(), place.name.c_str(),
                   O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd) return {errno == ENOENT ? FileState::Missing : FileState::Unusable, {}};
    if (::fstat(fd.Get(), st) != 0 || !S_ISREG(st->st_mode) ||
        (st->st_uid != ::geteuid() && st->st_uid != 0) ||
        static_cast<std::uintmax_t>(st->st_size) > maxBytes)
        return {};
    FileBytes file{FileState::Read, {}};
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        if (n == 0) return file;
        file.bytes.append(buf, static_cast<std::size_t>(n));
        if (file.bytes.size() > maxBytes) return {};  // grew while being read
    }
}

// A file that no one may write to is left as it is, and so is one the user may not write.
bool MayWrite(const Place& place, const struct stat& st) {
    return (st.st_mode & 0222) != 0 &&
           ::faccessat(place.folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".tmp";
}

// Temporaries that writes which never finished left beside the file: the user's own files
// whose process is gone, or that are older than any write takes. One of this process's own is
// stale too: it writes one file at a time and finishes or removes its temporary.
void RemoveStaleTemporaries(const Place& place) {
    const int folder = place.folder.Get();
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);  // which owns it from here
    if (!dir) {
        ::close(listing);
        return;
    }
    const std::string prefix = TemporaryPrefix(place.name);
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const long long pid = std::strtoll(entry->d_name + prefix.size(), nullptr, 10);
        const bool gone = pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
                          pid == ::getpid() ||
                          (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone || now - st.st_mtime > kStaleSeconds) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The temporary has the old file's owner, group and mode, or the user's alone for a new file.
bool TakeOver(int fd, const struct stat* old) {
    if (!old) return ::fchmod(fd, 0600) == 0;
    struct stat mine;
    if (::fstat(fd, &mine) != 0) return false;
    if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0)
        return false;  // another's file is not made the user's
    return ::fchmod(fd, old->st_mode & 07777) == 0;
}

// Writes a temporary beside the file, syncs it and renames it over the file. The temporary
// is named for this process and the first number free, and made with no more permissions
// than the file it replaces.
bool WriteReplacement(const Place& place, std::string_view bytes, const struct stat* old) {
    const int folder = place.folder.Get();
    const mode_t mode = old ? (old->st_mode & 0777) : 0600;
    std::string temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temp = TemporaryPrefix(place.name) + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
        fd = Fd(::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         mode));
        if (!fd && errno != EEXIST) return false;
    }
    if (!fd) return false;
    bool ok = TakeOver(fd.Get(), old) && WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::renameat(folder, temp.c_str(), folder, place.name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(folder, temp.c_str(), 0);
        return false;
    }
    ::fsync(folder);  // the rename itself reaches the disk; a failure here loses nothing
    return true;
}

}  // namespace

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".config").string();
    return {};
}

bool TrustedBesideProgram(const std::string& path) {
    struct stat file, folder;
    return ::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) && OwnedAndClosed(file) &&
           ::stat(FolderOf(path).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           OwnedAndClosed(folder);
}

FileBytes ReadSettingsFile(const std::string& path, std::size_t maxBytes) {
    const std::optional<Place> place = Find(path, false);
    if (!place) return {};
    struct stat st;
    return ReadAt(*place, maxBytes, &st);
}

bool ReplaceSettingsFile(const std::string& path, std::size_t maxBytes, const Edit& edit) {
    const std::optional<Place> place = Find(path, true);
    if (!place) return false;
    struct stat st;
    const FileBytes old = ReadAt(*place, maxBytes, &st);
    if (old.state == FileState::Unusable) return false;
    const bool exists = old.state == FileState::Read;
    if (exists && !MayWrite(*place, st)) return false;
    const std::optional<std::string> bytes = edit(old);
    if (!bytes || bytes->size() > maxBytes) return false;
    RemoveStaleTemporaries(*place);
    return WriteReplacement(*place, *bytes, exists ? &st : nullptr);
}

}  // namespace profile_files

std::string ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}

}  // namespace plat

#endif  // _WIN32
