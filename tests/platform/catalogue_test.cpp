// The catalogue reader on compiled catalogues as msgfmt writes them, and on bytes that are not
// one; the translation calls on the catalogue in use; UTF-8 read back as code points.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Platform.h"
#include "platform/text/Catalogue.h"
#include "platform/text/Translate.h"
#include "platform/text/Utf8.h"
#include "tests/support/Catalogues.h"
#include "tests/support/Harness.h"

using namespace plat;

namespace {

std::vector<uint8_t> Compiled(std::map<std::string, std::string> entries, bool bigEndian = false) {
    return test::CompiledCatalogue(entries, bigEndian);
}

const std::string kHeader = "Language: de\nContent-Type: text/plain; charset=UTF-8\n";

}  // namespace

TEST(Catalogue, FindsTextsWithAndWithoutContextInEitherWordOrder) {
    const std::map<std::string, std::string> entries = {
        {"", kHeader},
        {"start test", "Test starten"},
        {std::string("country\x04") + "Austria", "Österreich"},
        {"untranslated", ""},
        {std::string("plural\0plurals", 14), std::string("Mehrzahl\0Mehrzahlen", 19)},
    };
    for (bool big : {false, true}) {
        Result<Catalogue> c = ParseCatalogue(Compiled(entries, big));
        ASSERT_TRUE(c) << c.Error().ToString();
        EXPECT_EQ(c->Language(), "de");
        EXPECT_EQ(c->Find({}, "start test").value_or(""), "Test starten");
        EXPECT_EQ(c->Find("country", "Austria").value_or(""), "Österreich");
        // The context is part of the key: neither finds the other.
        EXPECT_FALSE(c->Find({}, "Austria"));
        EXPECT_FALSE(c->Find("country", "start test"));
        // An empty translation is none; a plural entry is found by its singular.
        EXPECT_FALSE(c->Find({}, "untranslated"));
        EXPECT_EQ(c->Find({}, "plural").value_or(""), "Mehrzahl");
        EXPECT_EQ(c->Size(), 3u);
    }
}

TEST(Catalogue, RefusesBytesThatAreNoCatalogueOfUtf8Texts) {
    std::vector<uint8_t> good = Compiled({{"", kHeader}, {"a", "b"}});
    std::vector<uint8_t> past = good;
    past[28 + 16 + 4] = 0xF0;  // the offset of the first translation, far past the end
    std::vector<uint8_t> table = good;
    table[16] = 0xF0;  // the table of translations itself
    std::vector<uint8_t> revision = good;
    revision[6] = 1;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"not a catalogue", std::vector<uint8_t>(40, 'x')},
        {"a string past the end", past},
        {"a table past the end", table},
        {"another revision", revision},
        {"cut off", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"Latin-1", Compiled({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}})},
        {"not UTF-8", Compiled({{"", kHeader}, {"a", "\xFC"}})},
    };
    for (const Case& c : cases) EXPECT_FALSE(ParseCatalogue(c.bytes)) << c.what;
}

TEST(Catalogue, TranslatesThroughTheCatalogueInUseAndFillsInOnlyItsPlaceholder) {
    test::Harness h;
    EXPECT_EQ(Tr("start test"), "start test");
    Result<Catalogue> c = ParseCatalogue(
        Compiled({{"", kHeader}, {"start test", "Test starten"}, {"list separator\x04, ", " · "}}));
    ASSERT_TRUE(c);
    Current().SetLanguage("de", std::move(*c));
    EXPECT_EQ(Current().Language(), "de");
    EXPECT_EQ(Tr("start test"), "Test starten");
    EXPECT_EQ(Tr("exit"), "exit");
    EXPECT_EQ(TrC("list separator", ", "), " · ");
    EXPECT_EQ(TrFind({}, "exit"), std::nullopt);

    struct Case {
        const char* sentence;
        const char* filled;
    };
    // Only the first %s takes the value and %% is a percent sign: a catalogue's text can ask
    // for nothing else.
    for (Case c :
         {Case{"Wo liegt %s?", "Wo liegt X?"}, Case{"%s %s", "X %s"}, Case{"100%% %s", "100% X"},
          Case{"%d %n %x", "%d %n %x"}, Case{"%", "%"}, Case{"no place", "no place"}})
        EXPECT_EQ(FillIn(c.sentence, "X"), c.filled) << c.sentence;
}

TEST(Utf8, ReadsCodePointsAndMarksEachBadByteAlone) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string points;
    };
    const char32_t R = text::kReplacement;
    const Case cases[] = {
        {"ASCII", "Ab", U"Ab"},
        {"two, three and four bytes", "\xC5\x82\xE2\x82\xAC\xF0\x9F\x98\x80",
         U"\u0142\u20AC\U0001F600"},
        {"Greek and Cyrillic", "\xCE\xA9\xD0\x96", U"\u03A9\u0416"},
        {"a stray continuation byte", "a\x80z", {U'a', R, U'z'}},
        {"an overlong slash", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut short at the end", "a\xE2\x82", {U'a', R, R}},
        {"a lead byte before ASCII", "\xC5z", {R, U'z'}},
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (size_t at = 0; at < c.text.size();) got += text::NextCodePoint(c.text, at);
        EXPECT_EQ(got, c.points) << c.what;
        EXPECT_EQ(text::CodePointCount(c.text), c.points.size()) << c.what;
    }
    EXPECT_TRUE(text::IsUtf8("\xEF\xBF\xBD ok \xC3\xBC"));  // U+FFFD itself is a character
    EXPECT_FALSE(text::IsUtf8("\xFC"));
    EXPECT_EQ(text::CodePointPrefix("\xC5\x81\xC3\xB3"
                                    "dz",
                                    2),
              "\xC5\x81\xC3\xB3");
    EXPECT_EQ(text::CodePointPrefix("ab", 5), "ab");
}
