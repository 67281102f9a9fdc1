#include "platform/text/Windows1252.h"

#include "platform/text/Utf8.h"

namespace plat::text {

char32_t FromWindows1252(uint8_t ch) {
    static constexpr char32_t k80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (ch >= 0x80 && ch < 0xA0) return k80[ch - 0x80];
    return ch;
}

std::string Utf8FromWindows1252(std::string_view text) {
    std::string out;
    for (unsigned char c : text) AppendUtf8(out, FromWindows1252(c));
    return out;
}

}  // namespace plat::text
