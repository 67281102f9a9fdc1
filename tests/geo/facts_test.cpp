// The facts loader: the record grammar on small texts, broken resources from a fixture module,
// and what the committed facts hold: FACTS1 and FACTS2, and FACTS1_2026 and FACTS2_2026.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "context/MapContext.h"
#include "framework/Module.h"
#include "geo/CityArea.h"
#include "geo/FactsLoader.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "geo/ZoomPicture.h"
#include "tests/support/Files.h"
#include "tests/support/MapTest.h"
#include "tests/support/Named.h"

namespace {

// The arrays a load fills; the first owns the areas.
struct Loaded {
    // The other two vectors hold plain pointers to objects in this one, so an area stays in reach
    // through them only as long as its owner here does.
    std::vector<cMapContext::cOwnedArea> areas;
    std::vector<cProvinceArea*> provinces;
    std::vector<cWaterArea*> waters;
    // Starts out as a success, so a test has to store the outcome of its load here before Ok()
    // tells it anything.
    plat::Result<cFactsCount> result = cFactsCount{};

    // The target refers to the three vectors of this object, which is how a load fills them. The
    // object must therefore stay in place until the load has returned.
    cFactsTarget Target() { return {areas, provinces, waters}; }
};

// A resource's bytes: the 16-bit count of the whole text (its two bytes included), the text,
// and zero padding after it.
std::vector<uint8_t> Resource(const std::string& text, size_t padding = 0) {
    // The count includes its own two bytes. kBothnia has 47 characters, so its count is 49, stored
    // low byte first as 49 and 0. Sixteen bits limit the text to 65533 characters; a longer one
    // would wrap the count.
    const size_t n = text.size() + 2;
    std::string all;
    all.push_back(static_cast<char>(n & 0xFF));
    all.push_back(static_cast<char>(n >> 8));
    all += text;
    all.append(padding, '\0');
    return std::vector<uint8_t>(all.begin(), all.end());
}

// Keeps the outcome beside the arrays, so that a test can check both the error and the areas that
// were read before it.
void LoadText(Loaded& out, const std::string& text) {
    out.result = LoadFactsBytes(Resource(text), out.Target());
}

// Reads as the kind letter C, then counted texts: name, languages, money, area, "4 1999", colour
// "7 0 128 0" and picture. Then come "2 " for two spans of three three-character fields each, 145
// 320 149 and 146 321 148, and the cities, each after a "." of its own. The space in "3 175" keeps
// the text's first digit out of the count: "3175" would read as one number.
const std::string kAndorra =
    "C7Andorra24Catalan, French, Spanish28Spanish peseta, French franc3 1754 19997 0 128 "
    "014BITMAP_ANDORRA2 "
    "145320149146321148.17.Andorra la Vella171 161 l.17.Andorra la Vella171 161 l";
// A water record has a name, a colour and spans, but no facts, picture or cities. A span field
// shorter than three characters is padded on the left, so 316, 65, 323 is written "316 65323".
const std::string kBothnia = "W15Gulf of Bothnia7 0 0 2552 316 65323313 66314";

// Shows each city as name/flags, in list order. Bit 1 marks the capital and bit 2 the largest
// city, so 3 is one city that is both and 0 is a city that is neither.
std::vector<std::string> Names(const std::vector<cCityArea*>& cities) {
    std::vector<std::string> out;
    for (cCityArea* c : cities) out.push_back(c->GetName() + "/" + std::to_string(c->City.Flags));
    return out;
}

}  // namespace

TEST(FactsGrammar, CountedTextSkipsOneSpaceAndCopiesRaw) {
    struct Case {
        std::string in, text, rest;
    };
    // A count is followed by at most one space that is not part of the text. In "7 0 128 0" that
    // space goes and the next seven characters, "0 128 0", are taken with their inner spaces.
    for (const Case& c : {
             Case{"3 175", "175", ""},
             Case{"7Andorra", "Andorra", ""},
             Case{"4 1999", "1999", ""},
             Case{"7 0 128 0", "0 128 0", ""},
             Case{"  5hello!", "hello", "!"},  // the count skips leading white space
             Case{"2  x", " x", ""},           // only one space is skipped
             Case{"5ab\ncd", "ab", "\ncd"},    // a newline ends the text early and stays unread
             Case{"0rest", "", "rest"},
         }) {
        SCOPED_TRACE(c.in);
        std::istringstream in(c.in);
        // Filled beforehand so that the "0rest" row proves something: a count of zero is a good
        // empty text and must clear the field, not leave the old value.
        std::string text = "before";
        ReadCountedText(in, text);
        // Some rows use up their input, which may set the end-of-file flag. fail() ignores that
        // flag, where good() would not.
        EXPECT_FALSE(in.fail());
        EXPECT_EQ(text, c.text);
        // Stream buffer iterators take the characters raw. Formatted reading would skip white
        // space and lose the newline that the "5ab\ncd" row expects to find unread.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest);
    }
}

// The end of the input is treated differently from a newline: "9short" has five of its nine
// characters and fails, while a newline before the count is reached gives a shorter text without
// failure.
TEST(FactsGrammar, CountedTextThatBreaksFailsTheStreamAndKeepsTheField) {
    for (const std::string& bad :
         {std::string("x7Andorra"), std::string("9short"), std::string("-3abc"), std::string(""),
          std::string("99999999999999x")}) {
        SCOPED_TRACE(bad);
        std::istringstream in(bad);
        std::string text = "kept";
        ReadCountedText(in, text);
        EXPECT_TRUE(in.fail());
        // The reader must assign the field after the whole text has been read. Clearing or filling
        // it on the way would leave a partial value behind a failed stream.
        EXPECT_EQ(text, "kept");
    }
}

TEST(FactsGrammar, CityEntryNameAndAlignmentLetters) {
    struct Case {
        std::string entry;
        std::string name;
        int x, y, align;
    };
    // The count covers the "." and the name: 7 is "." and the six letters of Tirane, so the
    // position's first digit, 6, stays out of the name. The letter is read in either case: l and t
    // give 0, r gives 2, b gives 8.
    for (const Case& c : {
             Case{"7.Tirane69 147 l", "Tirane", 69, 147, 0},
             Case{"7.Tirane69 147 L", "Tirane", 69, 147, 0},
             Case{"7.Tirane69 147 t", "Tirane", 69, 147, 0},
             Case{"7.Tirane69 147 T", "Tirane", 69, 147, 0},
             Case{"7.Tirane69 147 r", "Tirane", 69, 147, 2},
             Case{"7.Tirane69 147 R", "Tirane", 69, 147, 2},
             Case{"7.Tirane69 147 b", "Tirane", 69, 147, 8},
             Case{"7.Tirane69 147 B", "Tirane", 69, 147, 8},
             Case{"7.Tirane69 147 x", "Tirane", 69, 147, 2},  // any other letter keeps the default
             Case{"5 Tiran1   2\tl", "Tiran", 1, 2, 0},       // without the ".", all n are the name
             Case{"3.Oslo-5 -6 l", "Os", 0, 0, 0},            // n counts the "."
         }) {
        SCOPED_TRACE(c.entry);
        std::istringstream in(c.entry);
        cCityArea city;
        in >> city;
        // The name marks the row that must fail, and its other expected values are not looked at.
        // The count 3 takes "." and "Os", so the x coordinate would have to start at "l".
        if (c.name == "Os") {
            // "lo-5" is not a number: the entry breaks.
            EXPECT_TRUE(in.fail());
            continue;
        }
        ASSERT_FALSE(in.fail());
        EXPECT_EQ(city.GetName(), c.name);
        EXPECT_EQ(city.Position, TPoint(c.x, c.y));
        EXPECT_EQ(city.Align, c.align);
        // An entry by itself says nothing of capital or largest city. Those bits come from its
        // place in the country's list, which the record's loader knows.
        EXPECT_EQ(city.City.Flags, 0);
    }
}

TEST(FactsGrammar, TheWorkedExampleGivesAndorraWholly) {
    Loaded l;
    LoadText(l, kAndorra);
    // The message after << is evaluated only when the check fails, so Error() is not asked of a
    // successful result.
    EXPECT_TRUE(l.result.Ok()) << l.result.Error().ToString();
    ASSERT_EQ(l.areas.size(), 1u);
    ASSERT_EQ(l.provinces.size(), 1u);
    EXPECT_TRUE(l.waters.empty());
    auto* a = dynamic_cast<cCountryArea*>(l.provinces[0]);
    ASSERT_NE(a, nullptr);
    // The same object is in both lists: owned in areas, and reached as a province through the
    // plain pointer.
    EXPECT_EQ(l.areas[0].get(), a);
    EXPECT_EQ(a->GetName(), "Andorra");
    EXPECT_EQ(a->Country.Languages, "Catalan, French, Spanish");
    EXPECT_EQ(a->Country.MonetaryUnit, "Spanish peseta, French franc");
    EXPECT_EQ(a->Country.AreaText, "175");
    EXPECT_EQ(a->Country.Extra, "1999");
    EXPECT_EQ(a->Colour, plat::RGB(0, 128, 0));
    EXPECT_STREQ(a->PictureName.get(), "BITMAP_ANDORRA");
    ASSERT_EQ(a->Spans.size(), 2u);
    // The fields of a span are left, row and right. It covers a single row, so its bottom equals
    // its top.
    EXPECT_EQ(a->Spans[0], cLine(145, 320, 149));
    EXPECT_EQ(a->Spans[1], cLine(146, 321, 148));
    EXPECT_EQ(a->Spans[1].bottom, 321);
    // The box is the smallest that holds both spans, with its edges included: x from 145 to 149
    // and y from 320 to 321.
    EXPECT_EQ(a->MinX, 145);
    EXPECT_EQ(a->MinY, 320);
    EXPECT_EQ(a->MaxX, 149);
    EXPECT_EQ(a->MaxY, 321);
    // The largest city repeats the capital: one city with both bits.
    EXPECT_EQ(Names(a->Cities), (std::vector<std::string>{"Andorra la Vella/3"}));
    EXPECT_EQ(a->Cities[0]->Position, TPoint(171, 161));
    EXPECT_EQ(a->Cities[0]->Align, 0);
}

TEST(FactsGrammar, CitiesMergeOnlyWhenTheSecondRepeatsTheFirst) {
    // A smallest country: one-letter texts for name, languages, money, area, extra and picture, a
    // colour, and one span. The cities of a row follow directly after the span's last digit.
    const std::string head = "C1X1L1M1A1E7 0 128 01P1   1  1112";
    struct Case {
        std::string cities;
        std::vector<std::string> expected;
    };
    // The first entry gets bit 1 and the second bit 2. When the second repeats the first, no city
    // is added and the first gets both bits. Later entries are not compared: the third A of ".2.A1
    // 1 l.2.A1 1 l.2.A1 1 l" becomes a city of its own with flags 0. A country without cities is
    // valid too.
    for (const Case& c : {
             Case{"", {}}, Case{".2.A1 1 l", {"A/1"}}, Case{".2.A1 1 l.2.A1 1 l", {"A/3"}},
             Case{".2.A1 1 l.2.B1 1 l", {"A/1", "B/2"}},
             Case{".2.A1 1 l.2.B1 1 l.2.A1 1 l.2.B1 1 l", {"A/1", "B/2", "A/0", "B/0"}},
             Case{".2.A1 1 l.2.A1 1 l.2.A1 1 l", {"A/3", "A/0"}},
             Case{".2.A1 1 l.2.a1 1 l", {"A/1", "a/2"}},  // names compare case-sensitively
         }) {
        SCOPED_TRACE(c.cities);
        Loaded l;
        LoadText(l, head + c.cities);
        EXPECT_TRUE(l.result.Ok()) << l.result.Error().ToString();
        ASSERT_EQ(l.provinces.size(), 1u);
        EXPECT_EQ(Names(l.provinces[0]->Cities), c.expected);
        EXPECT_EQ(l.provinces[0]->Spans.size(), 1u);
        EXPECT_EQ(l.provinces[0]->Spans[0], cLine(1, 1, 112));  // "  1  1112", padded fields
    }
}

TEST(FactsGrammar, WaterRecordsStrayCharactersAndTheEndOfTheText) {
    Loaded l;
    // A stray character between records is skipped; the last record ends the text.
    LoadText(l, "x" + kAndorra + "?" + kBothnia);
    EXPECT_TRUE(l.result.Ok()) << l.result.Error().ToString();
    ASSERT_EQ(l.areas.size(), 2u);
    ASSERT_EQ(l.waters.size(), 1u);
    // Areas keeps the order of the text across both kinds, so the sea has index 1 there and index
    // 0 among the waters.
    EXPECT_EQ(l.areas[1].get(), l.waters[0]);
    cWaterArea* w = l.waters[0];
    EXPECT_EQ(w->GetName(), "Gulf of Bothnia");
    EXPECT_EQ(w->Colour, plat::RGB(0, 0, 255));
    ASSERT_EQ(w->Spans.size(), 2u);
    EXPECT_EQ(w->Spans[0], cLine(316, 65, 323));
    EXPECT_EQ(w->Spans[1], cLine(313, 66, 314));
    EXPECT_EQ(w->MinX, 313);
    EXPECT_EQ(w->MaxX, 323);
    EXPECT_EQ(w->MinY, 65);
    EXPECT_EQ(w->MaxY, 66);
    EXPECT_FALSE(w->HasDetails());

    // Bytes after the count are padding and never read, even when they look like records.
    Loaded padded;
    // Resource() counts both records here. The count is then overwritten with that of the first
    // record, which turns the whole Andorra record into padding.
    std::vector<uint8_t> bytes = Resource(kBothnia + kAndorra);
    const size_t n = kBothnia.size() + 2;  // the count covers the water record only
    bytes[0] = static_cast<uint8_t>(n & 0xFF);
    bytes[1] = static_cast<uint8_t>(n >> 8);
    padded.result = LoadFactsBytes(bytes, padded.Target());
    EXPECT_TRUE(padded.result.Ok()) << padded.result.Error().ToString();
    EXPECT_EQ(padded.areas.size(), 1u);
}

TEST(FactsGrammar, ColourComponentsTakeTheirLowEightBits) {
    Loaded l;
    // The colour is the ten characters "256 257 -1", and the "1" after them is the span count. The
    // low eight bits of 256 are 0, of 257 are 1 and of -1 are 255.
    LoadText(l, "W1A10 256 257 -11   1  1  2");
    EXPECT_TRUE(l.result.Ok()) << l.result.Error().ToString();
    ASSERT_EQ(l.waters.size(), 1u);
    EXPECT_EQ(l.waters[0]->Colour, plat::RGB(0, 1, 255));
}

// Broken texts end the loading of their resource; what came before stays.
TEST(FactsBroken, ABrokenRecordEndsTheResourceAndKeepsTheAreasBefore) {
    struct Case {
        const char* what;
        std::string tail;
    };
    // A city entry of Andorra is 29 characters with its leading ".", so cutting 30 removes the
    // second entry and the alignment letter of the first. The text ends in "171 161 ", in the
    // middle of an entry.
    const std::string cut = kAndorra.substr(0, kAndorra.size() - 30);
    // The two span cuts end inside a field group: 110 characters of kAndorra stop after "1453201"
    // of the first span, and kBothnia without its last four stops after "313 6" of the second. The
    // huge counts must fail as well, although no such number of characters or spans follows.
    for (const Case& c : {
             Case{"country cut in its cities", cut},
             Case{"country cut in its spans", kAndorra.substr(0, 110)},
             Case{"water cut in its spans", kBothnia.substr(0, kBothnia.size() - 4)},
             Case{"count that is no number", "CxAndorra"},
             Case{"negative count", "C-7Andorra"},
             Case{"count past the text", "C99999Andorra"},
             Case{"count past any int", "C99999999999999999999Andorra"},
             Case{"span count past the text", "W1A7 0 0 255999999999  1  1  2"},
             Case{"colour without numbers", "W1A5a b c1  1  1  2"},
             Case{"city position no number", "C1X1L1M1A1E7 0 128 01P1   1  1112.2.Axx 1 l"},
             Case{"city without its letter", "C1X1L1M1A1E7 0 128 01P1   1  1112.2.A1 1"},
             Case{"kind letter alone", "C"},
         }) {
        SCOPED_TRACE(c.what);
        Loaded l;
        // The good sea in front shows that a failure does not undo what was loaded earlier.
        LoadText(l, kBothnia + c.tail);
        EXPECT_FALSE(l.result.Ok());
        ASSERT_EQ(l.areas.size(), 1u);
        EXPECT_EQ(l.areas[0]->GetName(), "Gulf of Bothnia");
        EXPECT_EQ(l.waters.size(), 1u);
        // A country that breaks halfway must not appear in the lists, not even with the fields
        // already read.
        EXPECT_EQ(l.provinces.size(), 0u);
    }
    // Nothing after the break is read, not even a good record.
    Loaded l;
    // A stray character between records is skipped, but after a kind letter the loader is inside a
    // record. An error there ends the resource, as it does not search for the next good start.
    LoadText(l, kBothnia + "CxAndorra" + kAndorra);
    EXPECT_FALSE(l.result.Ok());
    EXPECT_EQ(l.areas.size(), 1u);
}

TEST(FactsBroken, ResourcesFromAFixtureModule) {
    const std::vector<uint8_t> good = Resource(kAndorra + kBothnia, 40);
    std::vector<uint8_t> shortOfCount = Resource(kAndorra + kBothnia);
    // The ten bytes removed are the last span of the sea and the final digit of the span before
    // it. Andorra is still complete, which is why SHORT gives one area together with an error.
    shortOfCount.resize(shortOfCount.size() - 10);  // the count promises 10 bytes more
    std::vector<uint8_t> countTooSmall = Resource(kAndorra);
    // Changing the low byte is enough: Andorra's count is 181, so its high byte is already 0.
    countTooSmall[0] = 1;  // N = 1: not even its own two bytes
    const std::vector<uint8_t> oneByte{0x05};
    const std::vector<uint8_t> empty;
    // The entries point into the vectors above, which must not be resized or destroyed while the
    // module is in use. For the empty vector data() may be null, with size 0 beside it.
    const plat::ResourceEntry table[] = {
        {"RCDATA", "GOOD", good.data(), good.size()},
        {"RCDATA", "SHORT", shortOfCount.data(), shortOfCount.size()},
        {"RCDATA", "TINYCOUNT", countTooSmall.data(), countTooSmall.size()},
        {"RCDATA", "ONEBYTE", oneByte.data(), oneByte.size()},
        {"RCDATA", "EMPTY", empty.data(), empty.size()},
        {"BITMAP", "WRONGTYPE", good.data(), good.size()},
    };
    plat::Module platformModule(table);
    TModule module(platformModule);
    struct Case {
        const char* name;
        size_t areas;
        bool error;
    };
    // Names are found whatever their case, and the type must be RCDATA. A count below two stands
    // for an empty text and is no error, unlike a resource with fewer than two bytes, which cannot
    // hold a count at all.
    for (Case c : {Case{"GOOD", 2, false}, Case{"good", 2, false}, Case{"SHORT", 1, true},
                   Case{"TINYCOUNT", 0, false}, Case{"ONEBYTE", 0, true}, Case{"EMPTY", 0, true},
                   Case{"WRONGTYPE", 0, true}, Case{"MISSING", 0, true}}) {
        SCOPED_TRACE(c.name);
        Loaded l;
        l.result = LoadFactsResource(module, c.name, l.Target());
        EXPECT_EQ(l.areas.size(), c.areas);
        EXPECT_EQ(!l.result.Ok(), c.error);
    }
}

// --- the committed facts ---

namespace {

// The outlines the generator wrote, by area name: one line per area, spans as [x1,y,x2]; the
// 1993 edition's file, or 2026's.
std::vector<std::pair<std::string, std::vector<cLine>>> GeneratedOutlines(
    const char* file = "outlines.json") {
    // A file that cannot be opened gives an empty list, which the caller's comparison of sizes
    // then reports.
    std::ifstream in(test::SourcePath(std::string("tools/generate/geodata/out/") + file));
    std::vector<std::pair<std::string, std::vector<cLine>>> out;
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find("\"name\":\"");
        if (at == std::string::npos) continue;
        // Steps over the eight characters of "name":" to the first letter of the name, which runs
        // to the next quote.
        at += 8;
        std::string name = line.substr(at, line.find('"', at) - at);
        std::vector<cLine> spans;
        // The search starts at the name, so the spans must stand after it on the line. From the
        // first "[[" on, each bracket that opens three numbers is taken as a span.
        for (size_t p = line.find("[[", at); p != std::string::npos && p < line.size();
             p = line.find('[', p + 1)) {
            int x1, y, x2;
            const char* s = line.c_str() + p;
            while (*s == '[') ++s;
            if (std::sscanf(s, "%d,%d,%d", &x1, &y, &x2) == 3)
                spans.emplace_back(static_cast<int16_t>(x1), static_cast<int16_t>(y),
                                   static_cast<int16_t>(x2));
            // At the opening "[[" the list's bracket and the first span's bracket stand side by
            // side. Without this step the next search would find the second one and read the first
            // span twice. In "[[145,320,149],[146,321,148]]" p goes from 0 to 1, and the search
            // then finds 15.
            if (line[p + 1] == '[') ++p;
        }
        out.emplace_back(name, spans);
    }
    return out;
}

cProvinceArea* Country(const std::string& name) {
    return test::Named(*cMapContext::ProvinceAreas, name);
}

}  // namespace

// Takes the edition MapTest gives by default; the suite for 2026 further down overrides it.
class CommittedFacts : public test::MapTest {};

TEST_F(CommittedFacts, CountsAndLoadOrder) {
    const std::vector<std::string> order = {
        "Andorra",         "Albania",        "Austria",
        "Belarus",         "Belgium",        "Bosnia & Herzegovina",
        "Bulgaria",        "Croatia",        "Czech Republic",
        "Denmark",         "Estonia",        "Finland",
        "France",          "Germany",        "Greece",
        "Hungary",         "Iceland",        "Ireland",
        "Italy",           "Latvia",         "Liechtenstein",
        "Lithuania",       "Luxembourg",     "Macedonia",
        "Malta",           "Moldova",        "Monaco",
        "Norway",          "Poland",         "Portugal",
        "Romania",         "Netherlands",    "Russia",
        "San Marino",      "Slovakia",       "Slovenia",
        "Spain",           "Sweden",         "Switzerland",
        "Ukraine",         "United Kingdom", "Yugoslavia",
        "Black Sea",       "Caspian Sea",    "Adriatic Sea",
        "Aegean Sea",      "Sea of Azov",    "Bay of Biscay",
        "English Channel", "North Sea",      "Mediterranean Sea",
        "White Sea",       "Baltic Sea",     "Barents Sea",
        "Norwegian Sea",   "Atlantic Ocean", "Gulf of Bothnia"};
    // These sizes stop the test when they are wrong, because the loops below index with the fixed
    // numbers 42 and 15.
    ASSERT_EQ(cMapContext::Areas->size(), 57u);
    ASSERT_EQ(cMapContext::ProvinceAreas->size(), 42u);
    ASSERT_EQ(cMapContext::WaterAreas->size(), 15u);
    std::vector<std::string> names;
    for (auto& a : *cMapContext::Areas) names.push_back(a->GetName());
    EXPECT_EQ(names, order);
    for (size_t i = 0; i < 42; ++i)
        EXPECT_EQ((*cMapContext::Areas)[i].get(), (*cMapContext::ProvinceAreas)[i]);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ((*cMapContext::Areas)[42 + i].get(), (*cMapContext::WaterAreas)[i]);
    size_t cities = 0;
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        SCOPED_TRACE(p->GetName());
        cities += p->Cities.size();
        EXPECT_GE(p->Cities.size(), 1u);
        EXPECT_LE(p->Cities.size(), 6u);
        EXPECT_EQ(p->Colour, plat::RGB(0, 128, 0));
        EXPECT_EQ(dynamic_cast<cCountryArea*>(p)->Country.Extra, "1999");
        // rfind with position 0 can match only at the start, so a result of 0 means the name
        // begins with the prefix.
        EXPECT_EQ(std::string(p->PictureName.get()).rfind("BITMAP_", 0), 0u);
    }
    for (cWaterArea* w : *cMapContext::WaterAreas) EXPECT_EQ(w->Colour, plat::RGB(0, 0, 255));
    // Counted after merging: a capital that is also the largest city adds one, not two, so Andorra
    // counts as 1.
    EXPECT_EQ(cities, 195u);
}

// Every loaded outline is the one the generator wrote into `file`, and its box holds it.
void ExpectGeneratedOutlines(const char* file) {
    auto generated = GeneratedOutlines(file);
    // Stops this helper before it indexes past the shorter list. A fatal check in a helper does
    // not end the test that called it.
    ASSERT_EQ(generated.size(), cMapContext::Areas->size());
    for (size_t i = 0; i < generated.size(); ++i) {
        cArea* a = (*cMapContext::Areas)[i].get();
        SCOPED_TRACE(a->GetName());
        EXPECT_EQ(a->GetName(), generated[i].first);
        const std::vector<cLine>* spans = nullptr;
        int16_t minX, minY, maxX, maxY;
        // The list holds plain areas, while spans and box are read from the two derived types, so
        // each kind needs its own branch.
        if (auto* p = dynamic_cast<cProvinceArea*>(a)) {
            spans = &p->Spans;
            minX = p->MinX, minY = p->MinY, maxX = p->MaxX, maxY = p->MaxY;
        } else {
            auto* w = dynamic_cast<cWaterArea*>(a);
            ASSERT_NE(w, nullptr);
            spans = &w->Spans;
            minX = w->MinX, minY = w->MinY, maxX = w->MaxX, maxY = w->MaxY;
        }
        EXPECT_EQ(*spans, generated[i].second);
        for (const cLine& s : *spans) {
            EXPECT_TRUE(minX <= s.left && s.right <= maxX && minY <= s.top && s.top <= maxY);
            // Both ends of a span belong to the area. For Andorra's row 320 that means x 145 and x
            // 149 must both hit, which catches a hit test that leaves out the right edge.
            EXPECT_TRUE(a->HitTest(static_cast<int16_t>(s.left), static_cast<int16_t>(s.top)));
            EXPECT_TRUE(a->HitTest(static_cast<int16_t>(s.right), static_cast<int16_t>(s.top)));
        }
    }
}

TEST_F(CommittedFacts, EveryOutlineIsTheGeneratorsAndItsBoxFits) {
    // The comparison with the generator alone would still pass if an area were missing from both
    // sides; the fixed number catches that.
    ASSERT_EQ(cMapContext::Areas->size(), 57u);
    ExpectGeneratedOutlines("outlines.json");
}

TEST_F(CommittedFacts, TheRecordsTheProgramRelieson) {
    cProvinceArea* andorra = Country("Andorra");
    ASSERT_NE(andorra, nullptr);
    EXPECT_EQ(andorra->Spans, (std::vector<cLine>{cLine(145, 320, 149), cLine(146, 321, 148)}));
    EXPECT_EQ(Names(andorra->Cities), (std::vector<std::string>{"Andorra la Vella/3"}));
    EXPECT_EQ(andorra->Cities[0]->Position, TPoint(171, 161));
    auto* country = dynamic_cast<cCountryArea*>(andorra);
    EXPECT_EQ(country->Country.Languages, "Catalan, French, Spanish");
    EXPECT_EQ(country->Country.MonetaryUnit, "Spanish peseta, French franc");
    EXPECT_EQ(country->Country.AreaText, "175");
    EXPECT_STREQ(andorra->PictureName.get(), "BITMAP_ANDORRA");

    EXPECT_EQ(
        Names(Country("Albania")->Cities),
        (std::vector<std::string>{"Tirane/3", "Vlore/0", "Shkoder/0", "Korce/0", "Elbasan/0"}));
    EXPECT_EQ(Names(Country("Malta")->Cities),
              (std::vector<std::string>{"Valletta/1", "Sliema/2", "Victoria/0"}));
    EXPECT_EQ(
        Names(Country("Switzerland")->Cities),
        (std::vector<std::string>{"Bern/1", "Zurich/2", "Geneva/0", "Basel/0", "Lausanne/0"}));
    // The area is kept as text and shown as written, so a decimal point and thousands commas have
    // to survive the load.
    EXPECT_EQ(dynamic_cast<cCountryArea*>(Country("Monaco"))->Country.AreaText, "0.7");
    EXPECT_EQ(dynamic_cast<cCountryArea*>(Country("Russia"))->Country.AreaText, "6,592,849");
    for (const char* soviet :
         {"Belarus", "Estonia", "Latvia", "Lithuania", "Moldova", "Russia", "Ukraine"})
        EXPECT_EQ(dynamic_cast<cCountryArea*>(Country(soviet))->Country.MonetaryUnit, "Ruble")
            << soviet;
    // Every other country's second entry repeats its capital.
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        // In these two the largest city is a second entry of its own, Sliema and Zurich, so the
        // capital has flags 1 instead of 3.
        if (p->GetName() == "Malta" || p->GetName() == "Switzerland") continue;
        EXPECT_EQ(p->Cities[0]->City.Flags, 3) << p->GetName();
    }
}

// --- the committed facts of 2026 ---

class CommittedFacts2026 : public test::MapTest {
  protected:
    cEdition Edition() const override { return cEdition::Europe2026; }
    // The reference points into the loaded area and is good only while the map is loaded. The name
    // must be that of a loaded country, as the result of the cast is used unchecked.
    static const cCountry& Facts(const std::string& name) {
        return dynamic_cast<cCountryArea*>(Country(name))->Country;
    }
};

TEST_F(CommittedFacts2026, TodaysCountriesInTheirLoadOrder) {
    const std::vector<std::string> countries = {
        "Andorra",         "Albania",       "Austria",
        "Belarus",         "Belgium",       "Bosnia & Herzegovina",
        "Bulgaria",        "Croatia",       "Czechia",
        "Denmark",         "Estonia",       "Finland",
        "France",          "Germany",       "Greece",
        "Hungary",         "Iceland",       "Ireland",
        "Italy",           "Kosovo",        "Latvia",
        "Liechtenstein",   "Lithuania",     "Luxembourg",
        "North Macedonia", "Malta",         "Moldova",
        "Monaco",          "Montenegro",    "Norway",
        "Poland",          "Portugal",      "Romania",
        "Netherlands",     "Russia",        "San Marino",
        "Serbia",          "Slovakia",      "Slovenia",
        "Spain",           "Sweden",        "Switzerland",
        "Ukraine",         "United Kingdom"};
    ASSERT_EQ(cMapContext::Areas->size(), 59u);
    ASSERT_EQ(cMapContext::ProvinceAreas->size(), 44u);
    ASSERT_EQ(cMapContext::WaterAreas->size(), 15u);
    std::vector<std::string> names;
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) names.push_back(p->GetName());
    EXPECT_EQ(names, countries);
    // The same seas in the same order, after the countries.
    EXPECT_EQ((*cMapContext::Areas)[44]->GetName(), "Black Sea");
    EXPECT_EQ(cMapContext::Areas->back()->GetName(), "Gulf of Bothnia");
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        SCOPED_TRACE(p->GetName());
        const std::string picture = p->PictureName.get();
        EXPECT_EQ(picture.rfind("BITMAP_", 0), 0u);
        // Needs a name of at least five characters: for a shorter one size() - 5 wraps round and
        // substr throws.
        EXPECT_EQ(picture.substr(picture.size() - 5), "_2026");
        // Every city's mark lies inside its picture.
        cBitmap bitmap(&TModule::Program(), picture.c_str());
        ASSERT_GT(bitmap.Width(), 0);
        for (cCityArea* c : p->Cities) {
            // The position is the left end of the mark, with 15 columns to its right: in a picture
            // 350 wide, x may be at most 335. The height allows two rows more, as the details view
            // draws the mark two rows below the position.
            EXPECT_GE(c->Position.x, 0) << c->GetName();
            EXPECT_LE(c->Position.x + 15, bitmap.Width()) << c->GetName();
            EXPECT_LE(c->Position.y + 17, bitmap.Height()) << c->GetName();
        }
    }
}

TEST_F(CommittedFacts2026, EveryOutlineIsTheGeneratorsAndItsBoxFits) {
    ExpectGeneratedOutlines("outlines_2026.json");
}

TEST_F(CommittedFacts2026, TodaysNamesCapitalsAndUnits) {
    EXPECT_EQ(
        Names(Country("Kosovo")->Cities),
        (std::vector<std::string>{"Pristina/3", "Prizren/0", "Ferizaj/0", "Gjilan/0", "Peja/0"}));
    EXPECT_EQ(Names(Country("Ukraine")->Cities),
              (std::vector<std::string>{"Kyiv/3", "Kharkiv/0", "Odesa/0", "Dnipro/0", "Lviv/0"}));
    EXPECT_EQ(Country("Montenegro")->Cities[0]->GetName(), "Podgorica");
    EXPECT_EQ(Country("Serbia")->Cities[0]->GetName(), "Belgrade");
    EXPECT_EQ(Country("Czechia")->Cities[0]->GetName(), "Prague");
    EXPECT_EQ(Country("North Macedonia")->Cities[0]->GetName(), "Skopje");
    // Where the largest city is not the capital.
    EXPECT_EQ(
        Names(Country("Malta")->Cities),
        (std::vector<std::string>{"Valletta/1", "St. Paul's Bay/2", "Birkirkara/0", "Victoria/0"}));
    // Index 1 is the largest city only where it differs from the capital. In a merged country the
    // same index would give the next city in size order or file order, with flags 0.
    EXPECT_EQ(Country("Liechtenstein")->Cities[1]->GetName(), "Schaan");
    EXPECT_EQ(Country("San Marino")->Cities[1]->GetName(), "Serravalle");
    EXPECT_EQ(Country("Switzerland")->Cities[1]->GetName(), "Zurich");
    // Belgium's most populous municipality, the City of Brussels being one of 19.
    EXPECT_EQ(
        Names(Country("Belgium")->Cities),
        (std::vector<std::string>{"Brussels/1", "Antwerp/2", "Ghent/0", "Charleroi/0", "Liege/0"}));
    int twoBits = 0;
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) twoBits += p->Cities[0]->City.Flags == 3;
    // The 44 countries less the five whose capital is not the largest city: Malta, Liechtenstein,
    // San Marino, Switzerland and Belgium.
    EXPECT_EQ(twoBits, 39);

    // The euro in the 20 members of the euro area on the map, Croatia's of 2023 and
    // Bulgaria's of 2026 among them, and in the five that use it outside the area.
    std::vector<std::string> euro;
    // A set, so countries whose units have the same name count once. With 25 countries on the
    // euro, the other 19 share 14 names, which makes 15 in all.
    std::set<std::string> units;
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        const std::string& unit = dynamic_cast<cCountryArea*>(p)->Country.MonetaryUnit;
        units.insert(unit);
        if (unit == "Euro") euro.push_back(p->GetName());
    }
    EXPECT_EQ(euro.size(), 25u);
    for (const char* c : {"Croatia", "Bulgaria", "Andorra", "Monaco", "San Marino", "Montenegro",
                          "Kosovo", "Estonia", "Latvia", "Lithuania"})
        EXPECT_NE(std::find(euro.begin(), euro.end(), c), euro.end()) << c;
    EXPECT_EQ(units.size(), 15u);
    EXPECT_EQ(Facts("Ukraine").MonetaryUnit, "Hryvnia");
    EXPECT_EQ(Facts("Belarus").MonetaryUnit, "Ruble");
    EXPECT_EQ(Facts("Moldova").MonetaryUnit, "Leu");
    EXPECT_EQ(Facts("Bosnia & Herzegovina").MonetaryUnit, "Convertible mark");
    EXPECT_EQ(Facts("Kosovo").Languages, "Albanian, Serbian");
    EXPECT_EQ(Facts("Moldova").Languages, "Romanian");
    EXPECT_EQ(Facts("Kosovo").AreaText, "4,203");
    EXPECT_EQ(Facts("Russia").AreaText, "6,601,668");
    EXPECT_EQ(Facts("Monaco").AreaText, "0.8");
}
