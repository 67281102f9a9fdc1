// Unicode code points written as UTF-8, and read back. The program's texts are UTF-8 inside;
// a byte that does not begin a well-formed sequence reads as U+FFFD on its own, so that a
// broken text still draws and measures, one mark for each bad byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat::text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Appends the code point (at most U+10FFFF) to out in one to four bytes.
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the well-formed sequence that starts at text[at], moving `at` past it;
// nothing, and `at` as it was, where none starts there (a stray continuation byte, an overlong
// form, a surrogate, a value beyond U+10FFFF, a sequence cut short).
inline std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) {
        ++at;
        return b0;
    }
    std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (n == 0 || b0 > 0xF4 || at + n > text.size()) return std::nullopt;
    char32_t c = b0 & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += n;
    return c;
}

// The code point that starts at text[at], moving `at` past it. A byte that starts no
// well-formed sequence is U+FFFD and `at` moves by that byte alone.
inline char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    if (const std::optional<char32_t> c = DecodeUtf8(text, at)) return *c;
    ++at;
    return kReplacement;
}

// The number of code points, as NextCodePoint counts them.
inline std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); ++n) NextCodePoint(text, at);
    return n;
}

// The first `count` code points of the text (all of it when it has fewer).
inline std::string_view CodePointPrefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) NextCodePoint(text, at);
    return text.substr(0, at);
}

// The text with its ASCII capitals made small; every other byte as it is.
inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// True when every byte belongs to a well-formed sequence.
inline bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!DecodeUtf8(text, at)) return false;
    return true;
}

}  // namespace plat::text
