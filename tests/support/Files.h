// Whole files as bytes, for tests that set up or inspect what the program reads and writes;
// scratch folders and the environment, the same way on every system.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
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

inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

inline void UnsetEnv(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");  // an empty value removes the variable
#else
    ::unsetenv(name);
#endif
}

}  // namespace test
