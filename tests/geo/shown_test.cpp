// The facts' texts as a language shows them: names under their kind, lists item by item with
// the language's separator, the area with its number symbols, a prompt's form of a name.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "geo/Shown.h"
#include "platform/core/Platform.h"
#include "platform/text/Catalogue.h"
#include "tests/support/Catalogues.h"
#include "tests/support/Harness.h"

namespace {

// The platform speaks a language of these translations.
void Speak(const std::map<std::string, std::string>& translations) {
    std::map<std::string, std::string> entries = translations;
    entries[""] = "Content-Type: text/plain; charset=UTF-8\n";
    plat::Result<plat::Catalogue> c = plat::ParseCatalogue(test::CompiledCatalogue(entries));
    ASSERT_TRUE(c) << c.Error().ToString();
    plat::Current().SetLanguage("xx", std::move(*c));
}

std::string Key(const char* context, const char* text) {
    return std::string(context) + '\x04' + text;
}

}  // namespace

TEST(Shown, NumbersAreWrittenWithTheLanguagesSymbolsAndEnglishOnesStayAsTheyAre) {
    test::Harness h;
    struct Case {
        const char* number;
        const char* english;
        const char* german;
        const char* polish;
    };
    // Polish groups from five digits on, with a no-break space.
    const Case cases[] = {
        {"175", "175", "175", "175"},
        {"7,821", "7,821", "7.821", "7821"},
        {"11,100", "11,100", "11.100", "11\u00A0100"},
        {"6,592,849", "6,592,849", "6.592.849", "6\u00A0592\u00A0849"},
        {"0.7", "0.7", "0,7", "0,7"},
        {"1234", "1234", "1.234", "1234"},
        // What is no number of the facts' kind is shown as it stands.
        {"12,34", "12,34", "12,34", "12,34"},
        {"1,2345", "1,2345", "1,2345", "1,2345"},
        {"about 3", "about 3", "about 3", "about 3"},
        {"3.", "3.", "3.", "3."},
        {"", "", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownNumber(c.number), c.english) << c.number;
    Speak({{Key("decimal separator", "."), ","}, {Key("group separator", ","), "."}});
    for (const Case& c : cases) EXPECT_EQ(ShownNumber(c.number), c.german) << c.number;
    Speak({{Key("decimal separator", "."), ","},
           {Key("group separator", ","), "\u00A0"},
           {Key("minimum grouping digits", "1"), "2"}});
    for (const Case& c : cases) EXPECT_EQ(ShownNumber(c.number), c.polish) << c.number;
}

TEST(Shown, ListsAreShownItemByItemAndFormsFallBackToTheNameAlone) {
    test::Harness h;
    EXPECT_EQ(ShownLanguages("Catalan, French, Spanish"), "Catalan, French, Spanish");
    Speak({{Key("language", "Catalan"), "Katalanisch"},
           {Key("language", "French"), "Französisch"},
           {Key("list separator", ", "), " · "},
           {Key("monetary unit of Switzerland", "Franc"), "Franken"},
           {Key("monetary unit of France", "Franc"), "Franc"},
           {Key("country", "Switzerland"), "Schweiz"},
           {Key("country: in", "Austria"), "in Österreich"},
           {Key("country", "Austria"), "Österreich"}});
    // An item without its translation stays English; the order is the facts'.
    EXPECT_EQ(ShownLanguages("Catalan, French, Spanish"), "Katalanisch · Französisch · Spanish");
    EXPECT_EQ(ShownMonetaryUnits("Switzerland", "Franc"), "Franken");
    EXPECT_EQ(ShownMonetaryUnits("France", "Franc"), "Franc");
    EXPECT_EQ(ShownMonetaryUnits("Belgium", "Franc"), "Franc");
    EXPECT_EQ(ShownForm("country: in", "country", "Austria"), "in Österreich");
    EXPECT_EQ(ShownForm("country: in", "country", "Switzerland"), "Schweiz");
    EXPECT_EQ(ShownForm("country: in", "country", "Malta"), "Malta");
    EXPECT_EQ(ListItems(" a,, b ,c"), (std::vector<std::string>{"a", "b", "c"}));
}
