// Paths in the platform are UTF-8 strings on every system. The system's own path type takes
// them through these two, so that a folder with non-ASCII letters in its name (a user's name,
// say) reaches Windows' wide-character calls unchanged instead of through its narrow code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// The path as UTF-8, spelt with the system's own separator.
inline std::string Utf8FromPath(std::filesystem::path path) {
    const std::u8string s = path.make_preferred().u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace plat
