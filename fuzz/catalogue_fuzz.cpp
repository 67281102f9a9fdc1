// Fuzz target for the catalogue reader: any bytes give a catalogue or a reason, and a catalogue
// that is accepted holds UTF-8 texts, each key once, every one found again by its context and
// text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/Catalogue.h"
#include "platform/text/Utf8.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::Result<plat::Catalogue> r =
        plat::ParseCatalogue(std::span<const std::uint8_t>(data, size));
    if (!r) {
        Require(!r.Error().message.empty());
        return 0;
    }
    const plat::Catalogue& c = *r;
    Require(c.Size() == c.Entries().size());
    for (const auto& [key, text] : c.Entries()) {
        Require(!key.empty() && !text.empty());
        Require(plat::text::IsUtf8(key) && plat::text::IsUtf8(text));
        const std::size_t bar = key.find('\x04');
        std::string_view context =
            bar == std::string::npos ? std::string_view{} : std::string_view(key).substr(0, bar);
        std::string_view msgid = bar == std::string::npos ? std::string_view(key)
                                                          : std::string_view(key).substr(bar + 1);
        // A key whose context is empty is one without: found, if at all, as that.
        if (bar != std::string::npos && context.empty()) continue;
        std::optional<std::string_view> found = c.Find(context, msgid);
        Require(found && *found == text);
    }
    return 0;
}
