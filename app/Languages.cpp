#include "app/Languages.h"

#include "platform/core/Backend.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Platform.h"
#include "platform/resource/Resources.h"
#include "platform/text/Catalogue.h"
#include "platform/text/Utf8.h"

namespace {

// The names are CLDR's, each language's for itself, capitalised as an item of a menu.
constexpr cLanguage kLanguages[] = {
    {"bs", "Bosanski"},   {"ca", "Català"},     {"cs", "Čeština"},        {"da", "Dansk"},
    {"de", "Deutsch"},    {"et", "Eesti"},      {"en", "English"},        {"es", "Español"},
    {"fr", "Français"},   {"ga", "Gaeilge"},    {"hr", "Hrvatski"},       {"is", "Íslenska"},
    {"it", "Italiano"},   {"lv", "Latviešu"},   {"lb", "Lëtzebuergesch"}, {"lt", "Lietuvių"},
    {"hu", "Magyar"},     {"mt", "Malti"},      {"nl", "Nederlands"},     {"nb", "Norsk bokmål"},
    {"pl", "Polski"},     {"pt", "Português"},  {"ro", "Română"},         {"rm", "Rumantsch"},
    {"sq", "Shqip"},      {"sk", "Slovenčina"}, {"sl", "Slovenščina"},    {"fi", "Suomi"},
    {"sv", "Svenska"},    {"el", "Ελληνικά"},   {"be", "Беларуская"},     {"bg", "Български"},
    {"mk", "Македонски"}, {"ru", "Русский"},    {"sr", "Српски"},         {"uk", "Українська"},
};

}  // namespace

std::span<const cLanguage> Languages() {
    return kLanguages;
}

const cLanguage* FindLanguage(std::string_view code) {
    const std::string lower = plat::text::AsciiLower(code);
    for (const cLanguage& l : kLanguages)
        if (lower == l.Code) return &l;
    return nullptr;
}

std::optional<std::string> LanguageOfTag(std::string_view tag) {
    // "ll_CC.charset@modifier" (POSIX) or "ll-Script-CC" (BCP 47, Windows, the browser): the
    // language is what comes before the first '_', '-', '.' or '@'.
    const std::string t = plat::text::AsciiLower(tag);
    if (t == "c" || t == "posix" || t.rfind("c.", 0) == 0) return "en";
    const std::string language = t.substr(0, t.find_first_of("_-.@"));
    if (language == "nn" || language == "no") return "nb";
    if (const cLanguage* l = FindLanguage(language)) return l->Code;
    return std::nullopt;
}

std::string LanguageOfSystem(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags)
        if (std::optional<std::string> code = LanguageOfTag(tag)) return *code;
    return "en";
}

std::string ChooseLanguage(const std::optional<std::string>& asked,
                           const std::optional<std::string>& kept,
                           const std::vector<std::string>& system) {
    for (const std::optional<std::string>& choice : {asked, kept})
        if (choice)
            if (const cLanguage* l = FindLanguage(*choice)) return l->Code;
    return LanguageOfSystem(system);
}

std::string UseLanguage(std::string_view code) {
    plat::Platform& platform = plat::Current();
    const auto english = [&platform] {
        platform.SetLanguage("en", plat::Catalogue());
        return std::string("en");
    };
    const cLanguage* language = FindLanguage(code);
    if (!language || std::string_view(language->Code) == "en") return english();
    const std::string name = std::string("CATALOG_") + language->Code;
    std::optional<std::vector<uint8_t>> fetched;
    std::span<const uint8_t> bytes;
    if (auto embedded = plat::FindResource("RCDATA", name)) {
        bytes = *embedded;
    } else if ((fetched = platform.GetBackend().FetchCatalogue(language->Code))) {
        bytes = *fetched;
    } else {
        plat::Report("language", std::string("the program has no catalogue of ") + language->Name +
                                     " (" + language->Code + "); it speaks English");
        return english();
    }
    plat::Result<plat::Catalogue> catalogue = plat::ParseCatalogue(bytes);
    if (!catalogue) {
        plat::Report("language", std::string("the catalogue of ") + language->Code +
                                     " cannot be read: " + catalogue.Error().ToString() +
                                     "; the program speaks English");
        return english();
    }
    platform.SetLanguage(language->Code, std::move(*catalogue));
    return language->Code;
}
