// Areas: span hit tests and drawing, city and label layout, hit tests and looks, AnyHit and
// the capital lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/MapContext.h"
#include "context/TestDisplay.h"
#include "geo/CityArea.h"
#include "geo/LabelArea.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "tests/support/CityLabel.h"
#include "tests/support/MapTest.h"
#include "tests/support/Named.h"

namespace {

// Checks how map areas are hit, laid out and drawn. The first tests build areas from spans by hand
// and need no shared context; the Areas fixture opens the map, so its tests can measure text, draw
// through cMapContext::DC and read pixels back. Hit tests and drawing treat right edges
// differently, and many expected values turn on that one pixel. Text measurements are taken at run
// time, so layouts are stated relative to a width and height instead of fixed font sizes.
const plat::COLORREF kRed = plat::RGB(255, 0, 0);
const plat::COLORREF kGreen = plat::RGB(0, 128, 0);
const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kWhite = plat::RGB(255, 255, 255);

// A probe position with the answer expected there. Braces do not allow narrowing, so coordinates
// computed as int need a cast to int16_t.
struct Point {
    int16_t x, y;
    bool hit;
};

// Andorra's outline as its record gives it.
void MakeAndorra(cWaterArea& a) {
    // The arguments are left x, row and right x, so this span covers x 145 to 149 on row 320.
    a.AddSpan(cLine(145, 320, 149));
    a.AddSpan(cLine(146, 321, 148));
}

cProvinceArea* Country(const std::string& name) {
    return test::Named(*cMapContext::ProvinceAreas, name);
}

}  // namespace

TEST(SpanHitTest, AndorrasSpansCountXEndAsInside) {
    cWaterArea a;
    MakeAndorra(a);
    EXPECT_EQ(a.MinX, 145);
    EXPECT_EQ(a.MaxX, 149);
    EXPECT_EQ(a.MinY, 320);
    EXPECT_EQ(a.MaxY, 321);
    // (145, 321) and (149, 321) lie inside the bounding box but outside row 321's span of 146 to
    // 148, so the box alone is not enough for a hit.
    for (Point p : {Point{145, 320, true}, Point{149, 320, true}, Point{148, 321, true},
                    Point{146, 321, true}, Point{147, 320, true}, Point{150, 320, false},
                    Point{144, 320, false}, Point{147, 322, false}, Point{145, 321, false},
                    Point{149, 321, false}, Point{147, 319, false}, Point{200, 320, false}}) {
        EXPECT_EQ(a.HitTest(p.x, p.y), p.hit) << p.x << "," << p.y;
    }
}

TEST(SpanHitTest, TheBoundingBoxRejectsBeforeAnySpanIsLookedAt) {
    cWaterArea a;
    MakeAndorra(a);
    // A distant span on the same row widens the box, and x 200 falls between its ends 190 and 210.
    a.AddSpan(cLine(190, 320, 210));
    EXPECT_TRUE(a.HitTest(200, 320));
    // With the box narrowed back to Andorra's, (200, 320) lies in a span but outside the box:
    // the box alone decides.
    a.MaxX = 149;
    EXPECT_FALSE(a.HitTest(200, 320));
    EXPECT_TRUE(a.HitTest(145, 320));
}

TEST(SpanHitTest, EmptyOutlinesNeverHitAndComparisonsAreSigned) {
    cWaterArea empty;
    // The empty box is inside out: its minimum 9999 is above its maximum 0, so no point can
    // satisfy both limits, and the first span added can pull the minimum down.
    EXPECT_EQ(empty.MinX, 9999);
    EXPECT_EQ(empty.MinY, 9999);
    EXPECT_EQ(empty.MaxX, 0);
    EXPECT_EQ(empty.MaxY, 0);
    EXPECT_EQ(empty.Colour, 0u);
    for (Point p : {Point{0, 0, false}, Point{-1, -1, false}, Point{9999, 9999, false}})
        EXPECT_FALSE(empty.HitTest(p.x, p.y));

    cWaterArea neg;
    // Read as unsigned 16-bit numbers, -5 would be 65531 and lie far above 0, so a span left of
    // zero is found only if the comparisons are signed.
    neg.AddSpan(cLine(-5, -2, -1));
    for (Point p : {Point{-5, -2, true}, Point{-1, -2, true}, Point{-3, -2, true},
                    Point{0, -2, false}, Point{-6, -2, false}, Point{-3, -1, false}}) {
        EXPECT_EQ(neg.HitTest(p.x, p.y), p.hit) << p.x << "," << p.y;
    }
}

TEST(SpanDrawing, EvenSpansFirstThenOdd) {
    struct Case {
        size_t n;
        std::vector<size_t> order;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{2, {0, 1}}, Case{5, {0, 2, 4, 1, 3}},
                          Case{6, {0, 2, 4, 1, 3, 5}}}) {
        std::vector<size_t> order;
        // The callback gets indices, not spans: for five spans it sees 0, 2, 4 and then 1, 3, and
        // for none it is not called.
        ForEachInDrawOrder(c.n, [&](size_t i) { order.push_back(i); });
        EXPECT_EQ(order, c.order) << c.n;
    }
}

TEST(RecordDefaults, NamesStartUndefined) {
    cCountryArea country;
    cWaterArea water;
    cCityArea city;
    EXPECT_EQ(country.GetName(), "undefined");
    EXPECT_EQ(country.Country.Languages, "");
    EXPECT_EQ(water.GetName(), "undefined");
    EXPECT_EQ(city.GetName(), "undefined");
    EXPECT_EQ(city.City.Flags, 0);
    EXPECT_EQ(city.Align, 2);
    EXPECT_EQ(city.Position, TPoint(0, 0));
    EXPECT_TRUE(country.HasDetails());
    EXPECT_FALSE(water.HasDetails());
    EXPECT_FALSE(city.HasDetails());
    EXPECT_TRUE(country.FirstShow);
    EXPECT_EQ(country.Picture, nullptr);
    EXPECT_EQ(country.GetCapital(), nullptr);
    EXPECT_EQ(country.CloseNotify.Object, &country);
    EXPECT_GE(country.Spans.capacity(), 51u);
    EXPECT_GE(country.Cities.capacity(), 6u);
}

// --- with the program's shared context: drawing, measuring ---

class Areas : public test::MapTest {};

TEST_F(Areas, AndorraDrawsFromXStartToBeforeXEndInRedThenGreen) {
    cProvinceArea* andorra = Country("Andorra");
    ASSERT_NE(andorra, nullptr);
    // The neighbouring pixels are read before anything is drawn, so the test need not know their
    // colours, only that they do not change.
    const plat::COLORREF border320 = At(149, 320), border321 = At(148, 321);
    const plat::COLORREF left320 = At(144, 320), left321 = At(145, 321);
    struct Look {
        void (cArea::*draw)();
        plat::COLORREF colour;
    };
    for (Look look : {Look{&cArea::DrawHighlighted, kRed}, Look{&cArea::DrawNormal, kGreen}}) {
        (andorra->*look.draw)();
        // Drawing stops before the right end, though the hit test counts it: row 320 is painted
        // from 145 to 148, while 149 keeps its old colour and still hits.
        for (int x = 145; x <= 148; ++x) EXPECT_EQ(At(x, 320), look.colour) << x;
        for (int x = 146; x <= 147; ++x) EXPECT_EQ(At(x, 321), look.colour) << x;
        EXPECT_EQ(At(149, 320), border320);
        EXPECT_EQ(At(148, 321), border321);
        EXPECT_EQ(At(144, 320), left320);
        EXPECT_EQ(At(145, 321), left321);
    }
    // The pen that was selected before is back.
    EXPECT_EQ(cMapContext::DC->Platform().CurrentPen(), plat::Pen());
}

// The colour-safe palette changes the lit look only: countries and seas light yellow, a lit
// city shows the black dot in a white ring; their plain looks stay as they are. Closing the map
// at the test's end brings the standard palette back.
TEST_F(Areas, InTheColourSafePaletteAreasLightYellowAndALitCityShowsTheBlackDot) {
    cMapContext::SetColourSafe(true);
    const plat::COLORREF yellow = plat::RGB(255, 255, 0);
    cProvinceArea* andorra = Country("Andorra");
    ASSERT_NE(andorra, nullptr);
    andorra->DrawHighlighted();
    for (int x = 145; x <= 148; ++x) EXPECT_EQ(At(x, 320), yellow) << x;
    andorra->DrawNormal();
    EXPECT_EQ(At(146, 321), kGreen);
    cWaterArea* water = (*cMapContext::WaterAreas)[0];
    // The left end of a span is painted, so this one pixel is enough to tell the sea's look.
    const cLine& span = water->Spans[0];
    water->DrawHighlighted();
    EXPECT_EQ(At(span.left, span.top), yellow);
    water->DrawNormal();
    EXPECT_EQ(At(span.left, span.top), plat::RGB(0, 0, 255));

    cCityArea city;
    city.City.Name = "Vaduz";
    city.Align = cCityArea::AlignLeft;
    city.SetPosition(TPoint(100, 100));
    city.DrawHighlighted();
    // The mark is drawn two pixels below the city's position, hence row 102 for a city at y 100.
    // Within its 14 pixels, offset 7 is the middle and offset 1 lies in the ring.
    EXPECT_TRUE(ShowsBitmap(*cMapContext::LitMarkBitmap(), 100, 102));
    EXPECT_EQ(At(100 + 7, 102 + 7), kBlack);  // the dot's inside
    EXPECT_EQ(At(100 + 7, 102 + 1), kWhite);  // its ring
    city.DrawNormal();
    EXPECT_TRUE(ShowsBitmap(*cMapContext::YellowDotBitmap, 100, 102));
}

TEST_F(Areas, AnyHitTestsEveryCandidate) {
    EXPECT_FALSE(AnyHit(std::vector<cArea*>{}, 147, 320));
    EXPECT_TRUE(AnyHit(*cMapContext::ProvinceAreas, 147, 320));  // Andorra
    cWaterArea* black = (*cMapContext::WaterAreas)[0];
    ASSERT_EQ(black->GetName(), "Black Sea");
    // Any span's left end counts as inside, so a span from the middle of the list gives a point
    // that surely belongs to the sea.
    const cLine& s = black->Spans[black->Spans.size() / 2];
    EXPECT_TRUE(AnyHit(*cMapContext::WaterAreas, static_cast<int16_t>(s.left),
                       static_cast<int16_t>(s.top)));
    EXPECT_FALSE(AnyHit(*cMapContext::ProvinceAreas, static_cast<int16_t>(s.left),
                        static_cast<int16_t>(s.top)));
    EXPECT_FALSE(AnyHit(*cMapContext::Areas, 0, 0));  // the map's frame belongs to no area
    // Every country's first span must be found, which catches a bounding box that was not widened
    // to fit its spans.
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        const cLine& first = p->Spans.front();
        EXPECT_TRUE(AnyHit(*cMapContext::ProvinceAreas, static_cast<int16_t>(first.left),
                           static_cast<int16_t>(first.top)))
            << p->GetName();
    }
}

TEST_F(Areas, GetCapitalFindsTheFirstCapitalAndRemembersIt) {
    cProvinceArea* andorra = Country("Andorra");
    // The pointer starts null because the lookup runs on first demand, not when the map is loaded.
    EXPECT_EQ(andorra->Capital, nullptr);
    cCityArea* c = andorra->GetCapital();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetName(), "Andorra la Vella");
    EXPECT_EQ(c->City.Flags, 3);  // also the largest city
    EXPECT_EQ(andorra->Capital, c);
    EXPECT_EQ(Country("Malta")->GetCapital()->GetName(), "Valletta");
    EXPECT_EQ(Country("Switzerland")->GetCapital()->GetName(), "Bern");

    // The cache answers from then on; a country whose cities carry no capital bit has none.
    cCountryArea none;
    none.Cities.push_back(new cCityArea());
    none.Cities.push_back(new cCityArea());
    // Finding nothing is not remembered: once the second city gets the flag, the next call
    // searches again and finds it.
    EXPECT_EQ(none.GetCapital(), nullptr);
    none.Cities[1]->City.Flags = cCity::CapitalFlag;
    EXPECT_EQ(none.GetCapital(), none.Cities[1]);
    none.Cities[0]->City.Flags = cCity::CapitalFlag;
    // The first city would now win a fresh search, but the earlier answer is kept. Changing flags
    // after a capital was found therefore has no effect on GetCapital.
    EXPECT_EQ(none.GetCapital(), none.Cities[1]);
}

TEST_F(Areas, CityLayoutForEachAlignment) {
    cCityArea city;
    city.City.Name = "Andorra la Vella";
    const int d = cMapContext::BlueDotBitmap->Width();
    ASSERT_EQ(d, 14);
    struct Case {
        int16_t align;
        int hitLeft, hitRight, labelLeft, labelRight;  // in terms of w below
    };
    city.SetPosition(TPoint(171, 161));
    const int w = city.TextSize.cx, h = city.TextSize.cy;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    TSize measured = [&] {
        cMapContext::DC->SelectObject(*cMapContext::LabelFont);
        TSize s = cMapContext::DC->GetTextExtent("Andorra la Vella");
        cMapContext::DC->RestoreObjects();
        return s;
    }();
    EXPECT_EQ(w, measured.cx);
    EXPECT_EQ(h, measured.cy);
    // The box stands two columns from the dot and is the name's width and 4 wide: frame and a
    // pixel of white on either side.
    for (Case c : {Case{0, 171, 191 + w, 187, 191 + w}, Case{2, 165 - w, 185, 165 - w, 169},
                   Case{8, 171, 171 + w, 171, 171 + w}}) {
        SCOPED_TRACE(c.align);
        city.Align = c.align;
        city.Layout();
        EXPECT_EQ(city.HitRect, TRect(c.hitLeft, 161, c.hitRight, 161 + h));
        EXPECT_EQ(city.LabelRect, TRect(c.labelLeft, 161, c.labelRight, 161 + h));
        // Inclusive on all four sides.
        for (Point p :
             {Point{static_cast<int16_t>(c.hitLeft), 161, true},
              Point{static_cast<int16_t>(c.hitRight), static_cast<int16_t>(161 + h), true},
              Point{static_cast<int16_t>(c.hitRight + 1), 165, false},
              Point{static_cast<int16_t>(c.hitLeft - 1), 165, false},
              Point{static_cast<int16_t>(c.hitLeft + 1), 160, false},
              Point{static_cast<int16_t>(c.hitLeft + 1), static_cast<int16_t>(162 + h), false}}) {
            EXPECT_EQ(city.HitTest(p.x, p.y), p.hit) << p.x << "," << p.y;
        }
    }
    // A new name or position lays the city out again.
    city.Align = 0;
    city.SetPosition(TPoint(10, 20));
    EXPECT_EQ(city.HitRect, TRect(10, 20, 30 + w, 20 + h));
}

// A language's label over or under its dot: two rows apart from it, centred over its columns or
// shifted along, never so far that the dot leaves the box's columns; dot and label are hit
// together.
TEST_F(Areas, CityLabelOverOrUnderItsDot) {
    cCityArea city;
    city.City.Name = "Andorra la Vella";
    city.SetPosition(TPoint(171, 161));
    const int w = city.TextSize.cx, h = city.TextSize.cy, box = w + 4;
    const int centred = 171 + (14 - box - 1) / 2;  // box is wider than the dot: rounded down
    ASSERT_GT(box, 14);
    struct Case {
        int16_t align, shift;
        int left;
    };
    for (Case c :
         {Case{cCityArea::AlignAbove, 0, centred}, Case{cCityArea::AlignBelow, 0, centred},
          Case{cCityArea::AlignAbove, -5, centred - 5}, Case{cCityArea::AlignBelow, 999, 171},
          Case{cCityArea::AlignAbove, -999, 185 - box}}) {
        SCOPED_TRACE(std::to_string(c.align) + " " + std::to_string(c.shift));
        city.Align = c.align;
        city.Shift = c.shift;
        city.Layout();
        // The dot is rows 163 to 176, the star's to 177.
        if (c.align == cCityArea::AlignAbove) {
            EXPECT_EQ(city.LabelRect, TRect(c.left, 160 - h, c.left + box, 160));
            EXPECT_EQ(city.HitRect, TRect(c.left, 160 - h, c.left + box, 177));
        } else {
            EXPECT_EQ(city.LabelRect, TRect(c.left, 180, c.left + box, 180 + h));
            EXPECT_EQ(city.HitRect, TRect(c.left, 163, c.left + box, 180 + h));
        }
        EXPECT_TRUE(city.HitTest(178, 170));  // the dot
        EXPECT_FALSE(city.HitTest(static_cast<int16_t>(c.left - 1), 170));
    }
}

TEST_F(Areas, CityLooksAndTheStarForTheCapitalInDetailsOnly) {
    cCityArea capital, other;
    capital.City.Name = "Bern";
    capital.City.Flags = cCity::CapitalFlag;
    other.City.Name = "Basel";
    capital.Align = other.Align = cCityArea::AlignLeft;
    capital.SetPosition(TPoint(100, 100));
    other.SetPosition(TPoint(100, 200));
    const int h = capital.TextSize.cy;

    capital.DrawInDetails();
    other.DrawInDetails();
    EXPECT_TRUE(ShowsBitmap(*cMapContext::StarBitmap, 100, 102));
    EXPECT_TRUE(ShowsBitmap(*cMapContext::YellowDotBitmap, 100, 202));
    // The label box: black frame from the label's left, one row above to one row below.
    EXPECT_EQ(At(capital.LabelRect.left, 99), kBlack);
    EXPECT_EQ(At(capital.LabelRect.right - 1, 100 + h), kBlack);
    EXPECT_EQ(At(capital.LabelRect.right - 3, 100), kWhite);  // the name's last column

    capital.DrawNormal();
    EXPECT_TRUE(ShowsBitmap(*cMapContext::YellowDotBitmap, 100, 102));
    capital.DrawHighlighted();
    EXPECT_TRUE(ShowsBitmap(*cMapContext::BlueDotBitmap, 100, 102));
    EXPECT_EQ(At(capital.LabelRect.right - 3, 100), kBlack);  // white text on black
    EXPECT_EQ(At(capital.LabelRect.right - 2, 100), kWhite);  // inside the white box
    // The context's objects are restored.
    EXPECT_EQ(cMapContext::DC->Platform().CurrentPen(), plat::Pen());
    EXPECT_EQ(cMapContext::DC->Platform().CurrentBrush(), plat::Brush());
}

TEST_F(Areas, ALabelKeepsItsFrameWholeAndAPixelOfWhiteRoundItsName) {
    // Names whose first or last letter is inked to the edge of its cell, on either side of
    // the dot, and the capital's star a pixel wider than the dot; names whose ink reaches
    // beyond the cell: accents over capitals, cedillas, a last letter's overhang, a breve.
    const char* names[] = {"Thessaloniki",
                           "Tampere",
                           "Valletta",
                           "Vaduz",
                           "\u0158\u00EDm",
                           "\u0160tokholm",
                           "\u00C1msterdam",
                           "Chi\u015Fin\u0103u",
                           "Heilsinc\u00ED",
                           "Baile \u00C1tha Cliath",
                           "\u0419\u0435\u043B\u0433\u0430\u0432\u0430"};
    // Beside the dot on either side, and over and under it, shifted along as far as it goes.
    struct Column {
        int16_t align, shift, x;
    };
    for (Column c :
         {Column{cCityArea::AlignLeft, 0, 100}, Column{cCityArea::AlignRight, 0, 500},
          Column{cCityArea::AlignAbove, -99, 400}, Column{cCityArea::AlignBelow, 99, 200}}) {
        int y = 20;
        for (const char* name : names) {
            cCityArea city;
            city.City.Name = name;
            if (name == names[0]) city.City.Flags = cCity::CapitalFlag;
            city.Align = c.align;
            city.Shift = c.shift;
            city.SetPosition(TPoint(c.x, static_cast<int16_t>(y)));
            city.DrawInDetails();
            EXPECT_EQ(test::LabelFault(h.Screen(), top, city), "") << name << " " << c.align;
            y += 36;
        }
    }
}

TEST_F(Areas, LabelBoxHitAndLooks) {
    cLabelArea label("Spanish peseta, French franc", TPoint(16, 90));
    cMapContext::DC->SelectObject(*cMapContext::LabelFont);
    TSize s = cMapContext::DC->GetTextExtent("Spanish peseta, French franc");
    cMapContext::DC->RestoreObjects();
    const int w = s.cx, h = s.cy;
    EXPECT_EQ(label.GetName(), "Spanish peseta, French franc");
    // The box adds two pixels of margin on each side of the text: from x 16 to 16 + w + 4 = 20 +
    // w, and likewise in height.
    EXPECT_EQ(label.Box, TRect(16, 90, 20 + w, 94 + h));
    for (Point p : {Point{16, 90, true},
                    Point{static_cast<int16_t>(20 + w), static_cast<int16_t>(94 + h), true},
                    Point{15, 90, false}, Point{16, 89, false},
                    Point{static_cast<int16_t>(21 + w), 95, false},
                    Point{20, static_cast<int16_t>(95 + h), false}}) {
        EXPECT_EQ(label.HitTest(p.x, p.y), p.hit) << p.x << "," << p.y;
    }
    cLabelArea atOrigin("Ruble");
    EXPECT_EQ(atOrigin.Position, TPoint(0, 0));
    EXPECT_EQ(atOrigin.Box.left, 0);
    // New text resizes the box from the same corner, and the move below shifts it without changing
    // its size. Both orders must end in the same box as the constructor's.
    atOrigin.SetText("Spanish peseta, French franc");
    EXPECT_EQ(atOrigin.Box, TRect(0, 0, 4 + w, 4 + h));
    atOrigin.SetPosition(TPoint(16, 90));
    EXPECT_EQ(atOrigin.Box, label.Box);

    label.DrawNormal();
    EXPECT_EQ(At(16, 90), kBlack);                      // frame
    EXPECT_EQ(At(18 + w, 92 + h), kWhite);              // fill
    EXPECT_EQ(At(20 + w, 94 + h), At(21 + w, 95 + h));  // right and bottom edge left out
    label.DrawHighlighted();
    EXPECT_EQ(At(18 + w, 92 + h), kWhite);  // the box is still filled white ...
    EXPECT_EQ(At(17, 91), kWhite);
    bool black = false;  // ... and the text has a black background
    // The text begins two pixels inside the corner (16, 90), so its top row is 92. The scan stops
    // at the first black pixel.
    for (int x = 18; x < 18 + w && !black; ++x) black = At(x, 92) == kBlack;
    EXPECT_TRUE(black);
}
