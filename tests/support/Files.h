// Whole files as bytes, for tests that set up or inspect what the program reads and writes;
// scratch folders and the environment, the same way on every system.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// A new empty folder under the system's temporary folder, its name the prefix and a random
// part; empty when none could be made.
inline std::filesystem::path MakeTempDir(std::string_view prefix) {
    std::random_device random;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100 && !ec; ++attempt) {
        const std::filesystem::path dir =
            base / (std::string(prefix) + std::to_string(random()) + std::to_string(attempt));
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return {};
}

// Paths compared as the system compares them: on Windows '/' and '\\' are both separators.
inline std::vector<std::filesystem::path> AsPaths(const std::vector<std::string>& paths) {
    return {paths.begin(), paths.end()};
}

// Names and values are UTF-8; on Windows they reach the wide environment the system keeps.
#ifdef _WIN32
inline std::wstring WideFromUtf8(const char* s) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s))).wstring();
}
#endif

inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
    _wputenv_s(WideFromUtf8(name).c_str(), WideFromUtf8(value).c_str());
#else
    ::setenv(name, value, 1);
#endif
}

inline void UnsetEnv(const char* name) {
#ifdef _WIN32
    _wputenv_s(WideFromUtf8(name).c_str(), L"");  // an empty value removes the variable
#else
    ::unsetenv(name);
#endif
}

// The variable's value, or nothing when it is not set.
inline std::optional<std::string> GetEnv(const char* name) {
#ifdef _WIN32
    const wchar_t* v = _wgetenv(WideFromUtf8(name).c_str());
    if (!v) return std::nullopt;
    const std::u8string u8 = std::filesystem::path(v).u8string();
    return std::string(u8.begin(), u8.end());
#else
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
#endif
}

// A file of the source tree by its path from the tree's top: the tree ctest names in
// TARNWICK_SOURCE_DIR, or else the working folder.
inline std::filesystem::path SourcePath(std::string_view relative) {
    const char* dir = std::getenv("TARNWICK_SOURCE_DIR");
    return std::filesystem::path(dir && *dir ? dir : ".") / std::filesystem::path(relative);
}

// Variables set or removed for a while, restored as they were when it ends.
class ScopedEnv {
  public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                SetEnv(it->first.c_str(), it->second->c_str());
            else
                UnsetEnv(it->first.c_str());
        }
    }
    void Set(const char* name, const char* value) {  // nullptr: removed
        Save(name);
        if (value)
            SetEnv(name, value);
        else
            UnsetEnv(name);
    }

  private:
    void Save(const char* name) { saved_.emplace_back(name, GetEnv(name)); }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A fresh folder of the user's alone for one test, removed afterwards.
class TempDir {
  public:
    TempDir() : path_(MakeTempDir("tw_test_")) {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    // Everything in the folder, hidden entries included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            names.push_back(std::filesystem::relative(e.path(), path_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace test
