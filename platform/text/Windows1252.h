// The facts records are single-byte Windows-1252; the program's texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::text {

// Windows-1252 to Unicode; the five undefined bytes map to the C1 controls of the same value.
char32_t FromWindows1252(uint8_t ch);

// The same text in UTF-8.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace plat::text
