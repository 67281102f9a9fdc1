// A catalogue of translations: the texts of one language, keyed by their English text and a
// context, read from a compiled gettext catalogue (the .mo format msgfmt writes). The reader
// takes any bytes and returns either every translation or the first thing wrong; it copies what
// it keeps, so the bytes need not outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace plat {

class Catalogue {
  public:
    // Bounds of what a catalogue may hold; beyond them it is refused, not cut.
    static constexpr std::size_t kMaxBytes = 8 << 20;
    static constexpr std::size_t kMaxEntries = 100000;

    Catalogue() = default;

    // The translation of `text` under `context` (none: the empty context), or nothing when the
    // catalogue has none.
    std::optional<std::string_view> Find(std::string_view context, std::string_view text) const;
    std::size_t Size() const { return entries_.size(); }
    // The header's "Language:" field, as the catalogue gives it ("de"); empty without one.
    const std::string& Language() const { return language_; }

    // Every translation with its key: the context and the English text joined by '\x04' when
    // there is a context, as gettext joins them.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

  private:
    friend Result<Catalogue> ParseCatalogue(std::span<const std::uint8_t> bytes);
    std::vector<std::pair<std::string, std::string>> entries_;  // sorted by key
    std::string language_;
};

// The catalogue in the bytes of a .mo file: its header must say UTF-8 (or nothing of its
// charset), every text must be UTF-8, and a key may stand only once. Untranslated entries are
// left out; of an entry with plural forms the first form is kept.
Result<Catalogue> ParseCatalogue(std::span<const std::uint8_t> bytes);

}  // namespace plat
