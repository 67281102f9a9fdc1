// The program's texts in the language in use. The English text is the key: Tr finds its
// translation in the catalogue of the language in use and gives the English text itself where
// the catalogue has none (or for English). TrC does the same under a context, for the names of
// the facts records and for English texts that need two translations. N_ and NC_ mark a text
// for the catalogues where it stands in a table and is translated later, where it is shown.
// The keywords are those scripts/update-po gives xgettext; docs/translating.md tells the rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#define N_(text) text
#define NC_(context, text) text

namespace plat {

std::string Tr(std::string_view text);
std::string TrC(std::string_view context, std::string_view text);
// The translation alone: nothing where the catalogue has none (and for English).
std::optional<std::string> TrFind(std::string_view context, std::string_view text);

// The sentence with its "%s" replaced by `value` and "%%" written as "%"; nothing else of it is
// read as a format, so a catalogue's text can never make it read beyond its arguments.
std::string FillIn(std::string_view sentence, std::string_view value);

}  // namespace plat
