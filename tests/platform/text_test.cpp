// Text: measuring, the reference points of the alignments, opaque and transparent backgrounds,
// characters by code point (UTF-8) and clipping, on Liberation Sans hinted to one-bit glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/gdi/DC.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/Windows1252.h"
#include "tests/support/Harness.h"
#include "tests/support/Picture.h"
#include "tests/support/SurfaceTarget.h"

using namespace plat;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// Grey unless asked otherwise.
struct SurfaceTarget : test::SurfaceTarget {
    SurfaceTarget(int w, int h, COLORREF fill = kGrey) : test::SurfaceTarget(w, h, fill) {}
};

// The bounding box of the pixels of one colour.
Rect Bounds(const Surface& s, COLORREF colour) {
    Rect r;
    uint32_t p = PixelFromColor(colour);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) == p) r = r.Union({x, y, x + 1, y + 1});
    return r;
}

// `text` drawn in black, transparent, at the cell position (x, y) on a fresh grey surface.
Surface Ink(const std::string& text, const Font& font, int x = 8, int y = 8) {
    SurfaceTarget t(400, 60);
    DC dc(t);
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(x, y, text);
    return t.surface;
}

bool SamePixels(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace

// The layout's fixed widths were chosen for these figures, and the data generator measures
// city labels the same way (hinted one-bit advances, no kerning, a cell of ascender plus
// descender), so a change in the method shows here first.
// Fonts are drawn from the glyph cache of the platform in use.
class WithPlatform : public ::testing::Test {
  protected:
    test::Harness h;
};
using TextExtent = WithPlatform;
using TextBackground = WithPlatform;
using TextAlignment = WithPlatform;
using GlyphsByCodePoint = WithPlatform;
using TextPicture = WithPlatform;
using TextClip = WithPlatform;

TEST(TextWithoutPlatform, MeasuresAndDrawsNothing) {
    ASSERT_FALSE(Initialized());
    Font font(11);
    EXPECT_EQ(font.Extent("Andorra"), (Size{0, 0}));
    EXPECT_EQ(font.Height(), 0);
    Surface s(40, 20, 7);
    EXPECT_EQ(font.Draw(s, s.Bounds(), 2, 2, "Andorra", 0), 0);
    EXPECT_EQ(s.Pixel(10, 10), 7u);
}

TEST_F(TextExtent, MeasuresWithHintedAdvancesAndTheCellHeight) {
    struct Case {
        const char* text;
        int points;
        bool bold;
        Size extent;
    };
    for (const Case& c : {Case{"start test", 13, false, {61, 20}},
                          Case{"Spanish peseta, French franc", 11, false, {192, 18}},
                          Case{"Andorra la Vella", 11, false, {101, 18}},
                          Case{"", 11, false, {0, 18}}, Case{"start test", 13, true, {72, 20}}}) {
        Font font(c.points, c.bold);
        EXPECT_EQ(font.Extent(c.text), c.extent) << c.text << " at " << c.points;
        EXPECT_EQ(font.Height(), c.extent.cy);
        SurfaceTarget t(10, 10);
        DC dc(t);
        dc.SelectFont(font);
        EXPECT_EQ(dc.GetTextExtent(c.text), c.extent);
    }
    // The width of a text is the sum of its characters'.
    Font f(11);
    EXPECT_EQ(f.Extent("Spanish ").cx + f.Extent("peseta, French franc").cx,
              f.Extent("Spanish peseta, French franc").cx);
}

TEST_F(TextExtent, HoldsTheInkThatIsDrawn) {
    for (int points : {8, 11, 13, 14, 20})
        for (bool bold : {false, true})
            for (const char* text : {"start test", "Hamburg", "Zagreb", "Oslo", "MMM", "Wy"}) {
                Font font(points, bold);
                Size e = font.Extent(text);
                Rect ink = Bounds(Ink(text, font, 8, 8), kBlack);
                Rect cell{8, 8, 8 + e.cx, 8 + e.cy};
                EXPECT_EQ(ink.Intersect(cell), ink)
                    << text << " " << points << (bold ? " bold" : "");
                // the ink fills the cell's width but for the side bearings
                EXPECT_LE(ink.left - cell.left, 2) << text << " " << points;
                EXPECT_LE(cell.right - ink.right, 3) << text << " " << points;
            }
}

TEST_F(TextBackground, OpaqueFillsExactlyTheExtentTransparentNothing) {
    Font font(11);
    Size e = font.Extent("Hello");
    SurfaceTarget t(100, 40);
    DC dc(t);
    dc.SelectFont(font);
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kRed);
    dc.TextOut(10, 5, "Hello");
    // every pixel of the extent is text or background; none outside changed
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            COLORREF c = ColorFromPixel(t.surface.Pixel(x, y));
            if (Rect{10, 5, 10 + e.cx, 5 + e.cy}.Contains({x, y})) {
                EXPECT_TRUE(c == kWhite || c == kRed) << x << "," << y;
            } else {
                EXPECT_EQ(c, kGrey) << x << "," << y;
            }
        }
    EXPECT_EQ(Bounds(t.surface, kWhite).Union(Bounds(t.surface, kRed)),
              (Rect{10, 5, 10 + e.cx, 5 + e.cy}));

    SurfaceTarget u(100, 40);
    DC dc2(u);
    dc2.SelectFont(font);
    dc2.SetBkMode(TRANSPARENT);
    dc2.SetTextColor(kRed);
    dc2.TextOut(10, 5, "Hello");
    EXPECT_TRUE(Bounds(u.surface, kWhite).Empty());
    // the same glyphs either way
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            EXPECT_EQ(t.surface.Pixel(x, y) == PixelFromColor(kRed),
                      u.surface.Pixel(x, y) == PixelFromColor(kRed));
}

TEST_F(TextAlignment, TheReferencePointIsTheNamedCornerOrEdgeOfTheCell) {
    Font font(13);
    const char* text = "Europe";
    Size e = font.Extent(text);
    int a = font.Ascent();
    ASSERT_EQ(a + font.Descent(), e.cy);
    struct Case {
        unsigned align;
        int left, top;  // of the cell drawn with the reference point at (150, 40)
    } cases[] = {
        {TA_LEFT | TA_TOP, 150, 40},
        {TA_RIGHT | TA_TOP, 150 - e.cx, 40},
        {TA_CENTER | TA_TOP, 150 - e.cx / 2, 40},
        {TA_LEFT | TA_BOTTOM, 150, 40 - e.cy},
        {TA_RIGHT | TA_BOTTOM, 150 - e.cx, 40 - e.cy},
        {TA_LEFT | TA_BASELINE, 150, 40 - a},
        {TA_CENTER | TA_BASELINE, 150 - e.cx / 2, 40 - a},
    };
    for (const Case& c : cases) {
        SurfaceTarget t(300, 80);
        DC dc(t);
        dc.SelectFont(font);
        dc.SetBkColor(kWhite);
        dc.SetTextAlign(c.align);
        dc.TextOut(150, 40, text);
        Rect box = Bounds(t.surface, kWhite).Union(Bounds(t.surface, kBlack));
        EXPECT_EQ(box, (Rect{c.left, c.top, c.left + e.cx, c.top + e.cy})) << "align " << c.align;
    }
}

TEST_F(TextAlignment, BaselineSitsUnderTheInkOfFlatLetters) {
    // "E" stands on the baseline: its lowest ink row is the one just above it.
    Font font(14);
    Rect ink = Bounds(Ink("E", font, 20, 10), kBlack);
    EXPECT_EQ(ink.bottom, 10 + font.Ascent());
}

TEST_F(GlyphsByCodePoint, AccentsAndTheEuroSignHaveTheirOwnGlyphs) {
    Font font(14);
    Surface e = Ink("e", font), eAcute = Ink("\u00E9", font);
    Surface u = Ink("u", font), uUml = Ink("\u00FC", font);
    Surface euro = Ink("\u20AC", font), missing = Ink("\u0081", font), capC = Ink("C", font);
    EXPECT_FALSE(SamePixels(e, eAcute));
    EXPECT_FALSE(SamePixels(u, uUml));
    // the accent and the dots stand above the letter
    EXPECT_LT(Bounds(eAcute, kBlack).top, Bounds(e, kBlack).top);
    EXPECT_LT(Bounds(uUml, kBlack).top, Bounds(u, kBlack).top);
    // the letter under them is the plain one
    EXPECT_EQ(Bounds(eAcute, kBlack).bottom, Bounds(e, kBlack).bottom);
    // the euro sign is not a missing glyph and not the letter it resembles
    EXPECT_FALSE(Bounds(euro, kBlack).Empty());
    EXPECT_FALSE(SamePixels(euro, missing));
    EXPECT_FALSE(SamePixels(euro, capC));
    EXPECT_EQ(font.Extent("\u00E9").cx, font.Extent("e").cx);
}

// Every script of the catalogues draws from the embedded font, each letter its own glyph;
// what the font lacks is named.
TEST_F(GlyphsByCodePoint, LatinGreekAndCyrillicLettersDrawAndAMissingOneIsNamed) {
    Font font(14);
    const char* letters[] = {"\u0142", "\u0151", "\u0219", "\u0127", "\u03A9",
                             "\u03CE", "\u0416", "\u0457", "\u0491", "\u045F"};
    std::vector<Surface> inks;
    for (const char* l : letters) {
        inks.push_back(Ink(l, font));
        EXPECT_FALSE(Bounds(inks.back(), kBlack).Empty()) << l;
        EXPECT_EQ(font.Missing(l), U"") << l;
    }
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_FALSE(SamePixels(inks[i], inks[j])) << letters[i] << " " << letters[j];
    // A CJK character and the private use area are not in Liberation Sans; each is named once.
    EXPECT_EQ(font.Missing("a\u4E2D\uE000\u4E2Db"), U"\u4E2D\uE000");
}

TEST(Windows1252, ConvertsTheBytesThatDifferFromLatin1) {
    // GetGlyph is fed bytes; these are the code points they stand for.
    struct Case {
        uint8_t byte;
        char32_t unicode;
    };
    for (Case c : {Case{0x41, U'A'}, Case{0x80, 0x20AC}, Case{0x8A, 0x0160}, Case{0x96, 0x2013},
                   Case{0x9F, 0x0178}, Case{0x81, 0x0081}, Case{0xE9, 0x00E9}, Case{0xFC, 0x00FC}})
        EXPECT_EQ(text::FromWindows1252(c.byte), c.unicode) << int(c.byte);
}

TEST(Windows1252, TitlesBecomeUtf8OfOneTwoOrThreeBytesACharacter) {
    EXPECT_EQ(text::Utf8FromWindows1252("Z\xFCrich \x80 \x81"),
              "Z\xC3\xBCrich \xE2\x82\xAC \xC2\x81");
    EXPECT_EQ(text::Utf8FromWindows1252(""), "");
}

TEST_F(TextPicture, ASampleOfSizesStylesAndCharacters) {
    SurfaceTarget t(360, 150, kWhite);
    DC dc(t);
    struct Line {
        Font font;
        COLORREF bk;
        const char* text;
    } lines[] = {
        {Font(11), kWhite, "Andorra la Vella  Z\u00FCrich  Besan\u00E7on  10 \u20AC"},
        {Font(13), kWhite, "start test  score  help  about  exit"},
        {Font(14), kGrey, "Bosnia and Herzegovina"},
        {Font(11, true), kWhite, "Overall Score  100 %"},
        {Font(11, false, true), kWhite,
         "Gulf of Bothnia  S\u00E3o Tom\u00E9  \u201E\u201Cquoted\u201D"},
        {Font(8), kWhite, "Spanish peseta, French franc"},
    };
    int y = 4;
    for (const Line& l : lines) {
        dc.SelectFont(l.font);
        dc.SetBkColor(l.bk);
        dc.TextOut(6, y, l.text);
        y += l.font.Height() + 6;
    }
    ExpectPicture(t.surface, "text_sample");
}

class TextInWindows : public ::testing::Test {
  protected:
    test::NullHandler handler;
    test::Harness h;
    std::unique_ptr<Window> main;
    std::unique_ptr<Window> child;
    void SetUp() override {
        main = test::ShownMainWindow(handler, 240, 120);
        child = std::make_unique<Window>(&handler, main.get(), Rect{50, 30, 130, 60}, WS_VISIBLE);
        TheWindowManager().PumpWaitingMessages();
        main->OwnSurface()->Fill(main->OwnSurface()->Bounds(), PixelFromColor(kGrey));
    }
};

TEST_F(TextInWindows, TextBeyondTheWindowsEdgeIsClippedPixelByPixel) {
    const char* text = "Liechtenstein and Luxembourg";
    // The same text drawn without a window, shifted to where the child's client area lies.
    SurfaceTarget whole(240, 100);
    DC free(whole);
    free.SelectFont(Font(13));
    free.TextOut(50 + 12, 30 - 7, text);

    DC dc(*child);
    dc.SelectFont(Font(13));
    dc.TextOut(12, -7, text);
    const Surface& s = *main->OwnSurface();
    int inside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 240; ++x) {
            if (Rect{50, 30, 130, 60}.Contains({x, y})) {
                ASSERT_EQ(s.Pixel(x, y), whole.surface.Pixel(x, y)) << x << "," << y;
                inside += s.Pixel(x, y) == PixelFromColor(kBlack);
            } else {
                ASSERT_EQ(s.Pixel(x, y), PixelFromColor(kGrey)) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 20);
    // glyphs cut by the right and top edges still show their inner parts
    bool rightEdge = false, topEdge = false;
    for (int y = 30; y < 60; ++y) rightEdge |= s.Pixel(129, y) != PixelFromColor(kGrey);
    for (int x = 50; x < 130; ++x) topEdge |= s.Pixel(x, 30) != PixelFromColor(kGrey);
    EXPECT_TRUE(rightEdge);
    EXPECT_TRUE(topEdge);
}

TEST_F(TextClip, ExtTextOutClipsFurtherToItsRectangle) {
    SurfaceTarget a(200, 40), b(200, 40);
    DC da(a), db(b);
    da.SelectFont(Font(13));
    db.SelectFont(Font(13));
    da.TextOut(5, 5, "Netherlands");
    db.ExtTextOut(5, 5, {20, 0, 60, 15}, "Netherlands");
    const Rect clip{20, 0, 60, 15};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t want = clip.Contains({x, y}) ? a.surface.Pixel(x, y) : PixelFromColor(kGrey);
            EXPECT_EQ(b.surface.Pixel(x, y), want) << x << "," << y;
        }
}
