// Reader of compiled gettext catalogues. The format: a header of 32-bit words (magic, revision,
// the number of strings N, the offsets of the table of original strings and of the table of
// translations, the hash table's size and offset), then the two tables of N (length, offset)
// pairs, and the strings. The word order follows the magic. The hash table is not needed: the
// keys are sorted here and looked up by halves.
#include "platform/text/Catalogue.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace plat {

namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::uint32_t kMagicSwapped = 0xDE120495;
constexpr std::size_t kHeaderBytes = 28;

class Words {
  public:
    Words(std::span<const std::uint8_t> bytes, bool bigEndian)
        : bytes_(bytes), bigEndian_(bigEndian) {}

    // The word at byte `at`; nothing when it does not lie within the bytes.
    std::optional<std::uint32_t> At(std::size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + at;
        if (bigEndian_)
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                   std::uint32_t(p[2]) << 8 | p[3];
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
               p[0];
    }

  private:
    std::span<const std::uint8_t> bytes_;
    bool bigEndian_;
};

// The header's value of a field ("Language"), or nothing.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        std::string_view line =
            header.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? header.size() : end + 1;
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
                value.remove_suffix(1);
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

Result<Catalogue> ParseCatalogue(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > Catalogue::kMaxBytes)
        return Fail("larger than " + std::to_string(Catalogue::kMaxBytes) + " bytes");
    if (bytes.size() < kHeaderBytes) return Fail("too short for a catalogue's header");
    const std::uint32_t magic = Words(bytes, false).At(0).value_or(0);
    if (magic != kMagic && magic != kMagicSwapped) return Fail("not a compiled catalogue");
    const Words words(bytes, magic == kMagicSwapped);
    const std::uint32_t revision = *words.At(4);
    if ((revision >> 16) != 0)
        return Fail("catalogue format revision " + std::to_string(revision >> 16) +
                    " is not one this program reads");
    const std::uint32_t count = *words.At(8);
    const std::uint32_t originals = *words.At(12);
    const std::uint32_t translations = *words.At(16);
    if (count > Catalogue::kMaxEntries)
        return Fail("more than " + std::to_string(Catalogue::kMaxEntries) + " entries");

    // The string whose (length, offset) pair is entry i of the table at `table`.
    auto string = [&](std::uint32_t table, std::uint32_t i,
                      const char* what) -> Result<std::string_view> {
        const std::size_t at = std::size_t(table) + std::size_t(i) * 8;
        std::optional<std::uint32_t> length = words.At(at), offset = words.At(at + 4);
        if (!length || !offset)
            return Fail("the table of " + std::string(what) + " runs past the end");
        // The string is followed by a NUL, which is not part of it.
        if (*offset > bytes.size() || bytes.size() - *offset <= *length)
            return Fail(std::string(what) + " " + std::to_string(i) + " runs past the end");
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
    };

    Catalogue catalogue;
    catalogue.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Result<std::string_view> key = string(originals, i, "original strings");
        if (!key) return key.Error();
        Result<std::string_view> value = string(translations, i, "translations");
        if (!value) return value.Error();
        // Of a plural entry, the singular is the key and the first form the translation.
        std::string_view k = key->substr(0, key->find('\0'));
        std::string_view v = value->substr(0, value->find('\0'));
        if (!text::IsUtf8(k) || !text::IsUtf8(v))
            return Fail("entry " + std::to_string(i) + " is not UTF-8");
        if (k.empty()) {
            if (std::optional<std::string_view> type = HeaderField(v, "Content-Type")) {
                const std::string lower = text::AsciiLower(*type);
                const std::size_t at = lower.find("charset=");
                if (at != std::string::npos) {
                    std::string charset = lower.substr(at + 8);
                    if (charset != "utf-8" && charset != "utf8")
                        return Fail("the catalogue is in " + charset + ", not UTF-8");
                }
            }
            if (std::optional<std::string_view> language = HeaderField(v, "Language"))
                catalogue.language_ = std::string(*language);
            continue;
        }
        if (v.empty()) continue;
        catalogue.entries_.emplace_back(std::string(k), std::string(v));
    }
    auto& entries = catalogue.entries_;
    std::sort(entries.begin(), entries.end());
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].first == entries[i - 1].first)
            return Fail("the text \"" + entries[i].first + "\" stands twice");
    return catalogue;
}

std::optional<std::string_view> Catalogue::Find(std::string_view context,
                                                std::string_view text) const {
    std::string key;
    if (!context.empty()) {
        key.reserve(context.size() + 1 + text.size());
        key.append(context).append(1, '\x04');
    }
    key.append(text);
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const auto& entry, const std::string& k) { return entry.first < k; });
    if (it == entries_.end() || it->first != key) return std::nullopt;
    return std::string_view(it->second);
}

}  // namespace plat
