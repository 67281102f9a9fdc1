// The settings files on Windows: paths go to the system's wide-character calls, files are read
// and written as bytes (no text-mode line ends), a file is used only when it belongs to the
// user or the administrators and is no link, one beside the program only when no one but they
// may change it, and a file is replaced by a temporary beside it that is flushed and moved over
// it in one step.
#ifdef _WIN32

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>
// windows.h names its own profile functions as macros: the platform's are meant here.
#undef GetPrivateProfileInt
#undef GetPrivateProfileString
#undef WritePrivateProfileString

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/profile/ProfileFiles.h"

namespace plat {

namespace fs = std::filesystem;

namespace profile_files {

namespace {

class Handle {
  public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() {
        if (*this) ::CloseHandle(h_);
    }
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(h_, other.h_);
        return *this;
    }
    HANDLE Get() const { return h_; }
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    // Closes now; false when the close reports an error.
    bool Close() { return ::CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE)) != 0; }

  private:
    HANDLE h_;
};

std::wstring Wide(const std::string& path) {
    return PathFromUtf8(path).make_preferred().wstring();
}

// A file opened to be read: never a folder, a link or a device; a missing file is told apart.
Handle OpenForReading(const std::wstring& path, bool* missing) {
    *missing = false;
    Handle h(::CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h) {
        const DWORD error = ::GetLastError();
        *missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return h;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(h.Get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h.Get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return Handle();
    return h;
}

FileBytes ReadOpen(HANDLE h, std::size_t maxBytes) {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(h, &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > maxBytes)
        return {};
    FileBytes file{FileState::Read, {}};
    char buf[16384];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(h, buf, sizeof buf, &got, nullptr)) return {};
        if (got == 0) break;
        file.bytes.append(buf, got);
        if (file.bytes.size() > maxBytes) return {};  // grew while being read
    }
    return file;
}

bool WriteAll(HANDLE h, std::string_view data) {
    while (!data.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 20));
        DWORD wrote = 0;
        if (!::WriteFile(h, data.data(), chunk, &wrote, nullptr) || wrote == 0) return false;
        data.remove_prefix(wrote);
    }
    return true;
}

// The user running the program, as a security identifier.
std::vector<BYTE> CurrentUser() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    Handle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buf(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, buf.data(), size, &size)) return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buf.data())->User.Sid;
    std::vector<BYTE> out(::GetLengthSid(sid));
    ::CopySid(static_cast<DWORD>(out.size()), out.data(), sid);
    return out;
}

// The user, the administrators, the system itself and the installer's own account.
bool IsTrustedOwner(PSID sid, const std::vector<BYTE>& user) {
    if (!sid || !::IsValidSid(sid)) return false;
    if (!user.empty() && ::EqualSid(sid, const_cast<BYTE*>(user.data()))) return true;
    for (WELL_KNOWN_SID_TYPE type : {WinBuiltinAdministratorsSid, WinLocalSystemSid})
        if (::IsWellKnownSid(sid, type)) return true;
    // NT SERVICE\TrustedInstaller, which owns what Windows installs.
    PSID installer = nullptr;
    bool same = false;
    if (::ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",
                                 &installer)) {
        same = ::EqualSid(sid, installer);
        ::LocalFree(installer);
    }
    return same;
}

// Whether the object's owner is trusted and its access list lets no one else change it (a
// file's bytes or a folder's entries, or the list itself).
bool OwnedAndClosed(HANDLE h, const std::vector<BYTE>& user) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (::GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                          &owner, nullptr, &dacl, nullptr, &sd) != ERROR_SUCCESS)
        return false;
    std::unique_ptr<void, decltype(&::LocalFree)> release(sd, &::LocalFree);
    if (!IsTrustedOwner(owner, user)) return false;
    if (!dacl) return false;  // no list at all: everyone may do everything
    constexpr ACCESS_MASK kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD |
                                     DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace)) return false;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
            continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        PSID who = const_cast<DWORD*>(&allowed->SidStart);
        if ((allowed->Mask & kChanges) && !IsTrustedOwner(who, user) &&
            !::IsWellKnownSid(who, WinCreatorOwnerSid))
            return false;
    }
    return true;
}

// Whether the object's owner is the user or one of the system's own (a hard link to another
// user's file is that user's).
bool OwnedByTrusted(HANDLE h, const std::vector<BYTE>& user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (::GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                          nullptr, &sd) != ERROR_SUCCESS)
        return false;
    std::unique_ptr<void, decltype(&::LocalFree)> release(sd, &::LocalFree);
    return IsTrustedOwner(owner, user);
}

// The file, when it may be used: only one of the user's or the system's own.
FileBytes Read(const std::wstring& path, std::size_t maxBytes, DWORD* attributes) {
    bool missing = false;
    Handle h = OpenForReading(path, &missing);
    if (!h) return missing ? FileBytes{FileState::Missing, {}} : FileBytes{};
    if (!OwnedByTrusted(h.Get(), CurrentUser())) return {};
    BY_HANDLE_FILE_INFORMATION info;
    if (attributes && ::GetFileInformationByHandle(h.Get(), &info))
        *attributes = info.dwFileAttributes;
    return ReadOpen(h.Get(), maxBytes);
}

// Temporaries that writes which never finished left beside the file: those whose process has
// ended or is this one (it writes one file at a time and finishes or removes its temporary),
// and any older than a write could take.
void RemoveStaleTemporaries(const fs::path& folder, const std::wstring& prefix) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::wstring name = e.path().filename().wstring();
        if (name.rfind(prefix, 0) != 0 || !e.is_regular_file(ec)) continue;
        const unsigned long pid = std::wcstoul(name.c_str() + prefix.size(), nullptr, 10);
        bool gone = pid == 0 || pid == ::GetCurrentProcessId();
        if (!gone) {
            HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
            if (process) {
                DWORD code = 0;
                gone = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
                ::CloseHandle(process);
            } else {
                gone = ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
            }
        }
        const fs::file_time_type written = e.last_write_time(ec);
        const bool old =
            !ec && fs::file_time_type::clock::now() - written > std::chrono::minutes(10);
        if (gone || old) fs::remove(e.path(), ec);
    }
}

}  // namespace

std::string UserConfigFolder() {
    // The user's roaming application data: as the session names it, else as the shell does.
    if (const wchar_t* appData = ::_wgetenv(L"APPDATA")) {
        const fs::path p(appData);
        if (p.is_absolute()) return Utf8FromPath(p);
    }
    PWSTR known = nullptr;
    std::string folder;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK)
        folder = Utf8FromPath(fs::path(known));
    ::CoTaskMemFree(known);
    return folder;
}

bool TrustedBesideProgram(const std::string& path) {
    bool missing = false;
    Handle file = OpenForReading(Wide(path), &missing);
    if (!file) return false;
    const std::wstring folderPath = PathFromUtf8(path).parent_path().make_preferred().wstring();
    Handle folder(::CreateFileW(folderPath.empty() ? L"." : folderPath.c_str(), READ_CONTROL,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const std::vector<BYTE> user = CurrentUser();
    return folder && OwnedAndClosed(file.Get(), user) && OwnedAndClosed(folder.Get(), user);
}

FileBytes ReadSettingsFile(const std::string& path, std::size_t maxBytes) {
    return Read(Wide(path), maxBytes, nullptr);
}

bool ReplaceSettingsFile(const std::string& path, std::size_t maxBytes, const Edit& edit) {
    const fs::path target = PathFromUtf8(path).make_preferred();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;

    DWORD attributes = 0;
    const FileBytes old = Read(target.wstring(), maxBytes, &attributes);
    if (old.state == FileState::Unusable) return false;
    if (old.state == FileState::Read && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    const std::optional<std::string> bytes = edit(old);
    if (!bytes || bytes->size() > maxBytes) return false;
    const std::wstring prefix = L"." + target.filename().wstring() + L".tmp";
    RemoveStaleTemporaries(folder, prefix);

    // The temporary's name is this process's and the first number free; it keeps the file's
    // own attributes (hidden, say) and takes the folder's permissions, as the file did.
    const DWORD keep =
        attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
    fs::path temp;
    Handle out;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        temp = folder / (prefix + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                         std::to_wstring(attempt));
        out = Handle(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   keep ? keep : FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!out && ::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (!out) return false;
    bool ok = WriteAll(out.Get(), *bytes) && ::FlushFileBuffers(out.Get());
    ok = out.Close() && ok;
    ok = ok && ::MoveFileExW(temp.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        ::DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace profile_files

std::string ExecutableDir() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return ".";
        if (n < buf.size()) {
            buf.resize(n);
            break;
        }
        if (buf.size() >= 32768) return ".";  // longer than any Windows path
        buf.resize(buf.size() * 2);
    }
    return Utf8FromPath(fs::path(buf).parent_path());
}

}  // namespace plat

#endif  // _WIN32
