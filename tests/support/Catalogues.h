// Compiled catalogues made in a test: the bytes msgfmt would write for these entries, for the
// catalogue reader's tests and for a program that speaks a language of the test's own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test {

// A compiled catalogue of these (key, translation) pairs, little- or big-endian, in the layout
// msgfmt writes: the header words, the two tables, then the strings each followed by a NUL. A
// key with a context is the context, '\x04' and the text.
inline std::vector<uint8_t> CompiledCatalogue(const std::map<std::string, std::string>& entries,
                                              bool bigEndian = false) {
    std::vector<uint8_t> out(28 + 16 * entries.size());
    auto word = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + static_cast<size_t>(i)] =
                static_cast<uint8_t>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
    };
    const uint32_t n = static_cast<uint32_t>(entries.size());
    word(0, 0x950412DE);
    word(4, 0);
    word(8, n);
    word(12, 28);
    word(16, 28 + 8 * n);
    size_t i = 0;
    for (const auto& [key, value] : entries) {
        for (size_t table = 0; table < 2; ++table) {
            const std::string& s = table == 0 ? key : value;
            word(28 + 8 * n * table + 8 * i, static_cast<uint32_t>(s.size()));
            word(28 + 8 * n * table + 8 * i + 4, static_cast<uint32_t>(out.size()));
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
        }
        ++i;
    }
    return out;
}

}  // namespace test
