#include "context/Edition.h"

#include "platform/text/Translate.h"

std::optional<cEdition> EditionOfYear(std::string_view year) {
    if (year == "1993") return cEdition::Europe1993;
    if (year == "2026") return cEdition::Europe2026;
    return std::nullopt;
}

std::string EditionResource(std::string_view name, cEdition edition) {
    std::string out(name);
    if (edition == cEdition::Europe2026) out += "_2026";
    return out;
}

const char* EditionMapText(cEdition edition) {
    return edition == cEdition::Europe2026 ? N_("Europe as it is in 2026") : "";
}
