// The highlight palettes measured, so that the colour-safe one is chosen by figures and not by
// eye: WCAG 2 contrast ratios of every lit colour against the map's green (0, 128, 0) and blue
// (0, 0, 255), seen with normal colour vision and under simulated protanopia, deuteranopia and
// tritanopia (the matrices of Machado, Oliveira and Fernandes 2009 at severity 1.0, applied to
// linear sRGB). The colour-safe palette needs 3:1 in every case, and the lit city mark must
// stand out as much from the unlit one, so that the flashing right answer shows. Run the test
// binary to see the table of figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "context/Highlight.h"
#include "context/MapContext.h"
#include "tests/support/MapHarness.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double Linear(uint8_t c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The relative luminance of the colour as the vision sees it.
double Luminance(plat::COLORREF colour, const Vision& vision) {
    const double rgb[3] = {Linear(plat::GetRValue(colour)), Linear(plat::GetGValue(colour)),
                           Linear(plat::GetBValue(colour))};
    double seen[3];
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j) v += vision.m[i][j] * rgb[j];
        seen[i] = std::clamp(v, 0.0, 1.0);
    }
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double Contrast(plat::COLORREF a, plat::COLORREF b, const Vision& vision) {
    double la = Luminance(a, vision), lb = Luminance(b, vision);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const plat::COLORREF kGreen = plat::RGB(0, 128, 0);
const plat::COLORREF kBlue = plat::RGB(0, 0, 255);
// The unlit city mark: the yellow dot in its black ring.
const plat::COLORREF kYellowFill = plat::RGB(255, 255, 0);
const plat::COLORREF kBlackRing = plat::RGB(0, 0, 0);

// What must stand out from what: the lit colour, what it is seen against, and why.
struct Pair {
    const char* what;
    plat::COLORREF lit;
    plat::COLORREF against;
};

std::vector<Pair> PairsOf(const cHighlightPalette& p) {
    return {
        {"area on green", p.Area, kGreen},
        {"area on blue", p.Area, kBlue},
        {"mark ring on green", p.MarkRing, kGreen},
        {"mark ring on blue", p.MarkRing, kBlue},
        {"lit fill / unlit fill", p.MarkFill, kYellowFill},
        {"lit ring / unlit ring", p.MarkRing, kBlackRing},
    };
}

// The lowest ratio of a pair over the four visions, printing the row.
double Row(const Pair& pair) {
    double lowest = 1e9;
    std::string line;
    char cell[32];
    std::snprintf(cell, sizeof cell, "  %-22s", pair.what);
    line += cell;
    for (const Vision& v : kVisions) {
        double c = Contrast(pair.lit, pair.against, v);
        lowest = std::min(lowest, c);
        std::snprintf(cell, sizeof cell, " %6.2f", c);
        line += cell;
    }
    std::printf("%s\n", line.c_str());
    return lowest;
}

void Header(const char* palette) {
    std::printf("%s\n  %-22s %6s %6s %6s %6s\n", palette, "", "normal", "prot", "deut", "trit");
}

}  // namespace

// The figures behind the choice of yellow areas and a black dot in a white ring.
TEST(Highlight, TheColourSafePaletteHasAtLeast3To1InEveryVisionAndTheStandardOneDoesNot) {
    Header("colour-safe palette");
    for (const Pair& pair : PairsOf(kColourSafeHighlight)) {
        SCOPED_TRACE(pair.what);
        EXPECT_GE(Row(pair), 3.0);
    }
    // The reason for it: the standard palette's red (255,0,0) barely differs from green for
    // anyone, and from either map colour for pupils with red-green colour vision.
    Header("standard palette");
    double redOnGreen = 1e9, redOnBlue = 1e9;
    for (const Pair& pair : PairsOf(kStandardHighlight)) {
        double lowest = Row(pair);
        if (std::string(pair.what) == "area on green") redOnGreen = lowest;
        if (std::string(pair.what) == "area on blue") redOnBlue = lowest;
    }
    EXPECT_NEAR(Contrast(kStandardHighlight.Area, kGreen, kVisions[0]), 1.28, 0.01);
    EXPECT_LT(redOnGreen, 1.5);
    EXPECT_LT(redOnBlue, 1.5);
}

TEST(Highlight, TheSimulationMatchesItsKnownPoints) {
    // White and black stay as they are in every vision (each matrix row adds up to 1).
    for (const Vision& v : kVisions) {
        EXPECT_NEAR(Luminance(plat::RGB(255, 255, 255), v), 1.0, 1e-5) << v.name;
        EXPECT_NEAR(Luminance(plat::RGB(0, 0, 0), v), 0.0, 1e-9) << v.name;
    }
    // WCAG's own examples: black on white is 21:1, and mid grey (119) on white about 4.48:1.
    EXPECT_NEAR(Contrast(plat::RGB(0, 0, 0), plat::RGB(255, 255, 255), kVisions[0]), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(plat::RGB(119, 119, 119), plat::RGB(255, 255, 255), kVisions[0]), 4.48,
                0.01);
    // Red and green, far apart for normal vision, nearly meet under protanopia.
    EXPECT_LT(Contrast(plat::RGB(255, 0, 0), kGreen, kVisions[1]),
              Contrast(plat::RGB(255, 0, 0), plat::RGB(0, 255, 0), kVisions[0]));
}

// The palettes as the map context hands them out, and the lit mark made of the palette's
// colours on the dot's own ground.
TEST(Highlight, TheContextLightsInThePaletteSwitchedOnAndCloseGoesBackToTheStandardOne) {
    test::MapHarness h;
    h.StartFrame(cMapContext::Open, cMapContext::Close);
    ASSERT_NE(cMapContext::BlueDotBitmap, nullptr);
    EXPECT_FALSE(cMapContext::ColourSafe());
    EXPECT_EQ(cMapContext::Highlight().Area, plat::RGB(255, 0, 0));
    EXPECT_EQ(cMapContext::LitMarkBitmap(), cMapContext::BlueDotBitmap.get());

    // The unlit dot is the yellow fill in the black ring the pairs above assume.
    const plat::Surface& yellow = cMapContext::YellowDotBitmap->Surface();
    EXPECT_EQ(plat::ColorFromPixel(yellow.Pixel(7, 7)), kYellowFill);
    EXPECT_EQ(plat::ColorFromPixel(yellow.Pixel(7, 1)), kBlackRing);

    cMapContext::SetColourSafe(true);
    EXPECT_EQ(cMapContext::Highlight().Area, kColourSafeHighlight.Area);
    TBitmap* lit = cMapContext::LitMarkBitmap();
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(lit, cMapContext::BlueDotBitmap.get());
    EXPECT_EQ(lit, cMapContext::LitMarkBitmap());  // made once
    const plat::Surface& blue = cMapContext::BlueDotBitmap->Surface();
    ASSERT_EQ(lit->Width(), blue.Width());
    ASSERT_EQ(lit->Height(), blue.Height());
    const uint32_t ground = blue.Pixel(0, 0);
    for (int y = 0; y < blue.Height(); ++y)
        for (int x = 0; x < blue.Width(); ++x) {
            uint32_t was = blue.Pixel(x, y), is = lit->Surface().Pixel(x, y);
            if (was == ground)
                EXPECT_EQ(is, ground) << x << "," << y;
            else if (was == plat::PixelFromColor(kBlackRing))
                EXPECT_EQ(plat::ColorFromPixel(is), kColourSafeHighlight.MarkRing) << x << "," << y;
            else
                EXPECT_EQ(plat::ColorFromPixel(is), kColourSafeHighlight.MarkFill) << x << "," << y;
        }
    h.Exit();
    EXPECT_FALSE(cMapContext::ColourSafe());
}
