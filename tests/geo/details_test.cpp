// A country's details view: the picture in its band, the cities moved once into display
// coordinates, the panels, the OK button shared by every country, and the opening animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "context/Button.h"
#include "context/MapContext.h"
#include "context/TestDisplay.h"
#include "geo/CityArea.h"
#include "geo/LabelArea.h"
#include "geo/ProvinceArea.h"
#include "geo/ZoomPicture.h"
#include "tests/support/CityLabel.h"
#include "tests/support/MapTest.h"
#include "tests/support/Named.h"
#include "tests/support/SurfaceTarget.h"

namespace {

const plat::COLORREF kGrey = plat::RGB(192, 192, 192);
const plat::COLORREF kBlue = plat::RGB(0, 0, 255);
const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kWhite = plat::RGB(255, 255, 255);

cCountryArea* Country(const std::string& name) {
    return dynamic_cast<cCountryArea*>(test::Named(*cMapContext::ProvinceAreas, name));
}

}  // namespace

class Details : public test::MapTest {
  protected:
    void Open(cProvinceArea* country) {
        country->ShowDetails();
        h.RunUntilIdle();
    }
    void PressOk() { h.Click(40, top + 385); }
    // Whether the display shows the text at (x, y) as the label font writes it, black on grey.
    bool ShowsCaption(const std::string& text, int x, int y) {
        plat::Size size = cMapContext::LabelFont->Platform().Extent(text);
        test::SurfaceTarget expected(size.cx, size.cy, kGrey);
        plat::DC dc(expected);
        dc.SelectFont(cMapContext::LabelFont->Platform());
        dc.SetBkColor(kGrey);
        dc.TextOut(0, 0, text);
        const plat::Surface screen = h.Screen();
        for (int j = 0; j < size.cy; ++j)
            for (int i = 0; i < size.cx; ++i)
                if (screen.Pixel(x + i, top + y + j) != expected.surface.Pixel(i, j)) return false;
        return true;
    }
    // Whether any pixel of the row segment has the colour.
    bool RowHas(int y, int x0, int x1, plat::COLORREF c) {
        const plat::Surface screen = h.Screen();
        for (int x = x0; x < x1; ++x)
            if (plat::ColorFromPixel(screen.Pixel(x, top + y)) == c) return true;
        return false;
    }
};

TEST_F(Details, EveryLabelShowsWhole) {
    test::ExpectEveryLabelWhole(h, top);
}

TEST_F(Details, EveryCityStandsInsideItsPictureByItsOwnLabel) {
    for (cProvinceArea* p : *cMapContext::ProvinceAreas)
        for (const std::string& fault : test::PlacementFaults(*p)) ADD_FAILURE() << fault;
}

class Details2026 : public Details {
  protected:
    cEdition Edition() const override { return cEdition::Europe2026; }
};

TEST_F(Details2026, EveryLabelShowsWhole) {
    test::ExpectEveryLabelWhole(h, top);
}

TEST_F(Details2026, EveryCityStandsInsideItsPictureByItsOwnLabel) {
    for (cProvinceArea* p : *cMapContext::ProvinceAreas)
        for (const std::string& fault : test::PlacementFaults(*p)) ADD_FAILURE() << fault;
}

TEST_F(Details, AndorraPictureCityAndPanels) {
    cCountryArea* andorra = Country("Andorra");
    Open(andorra);
    if (const char* out = std::getenv("TARNWICK_DETAILS_PNG")) h.SavePng(out);
    ASSERT_NE(andorra->Picture, nullptr);
    EXPECT_EQ(andorra->Picture->Width(), 350);
    EXPECT_EQ(andorra->Picture->Height(), 330);
    // The picture is centred in the band from x 240: left column 265, rows 16 to 345.
    cCityArea* capital = andorra->GetCapital();
    EXPECT_EQ(capital->Position, TPoint(436, 176));
    EXPECT_TRUE(ShowsBitmap(*cMapContext::StarBitmap, 436, 178));
    EXPECT_GT(capital->LabelRect.left, 436);  // its name right of the star
    // Outside the picture's columns and rows the frame's grey shows.
    for (int y : {16, 100, 345}) {
        EXPECT_EQ(At(264, y), kGrey) << y;
        EXPECT_EQ(At(615, y), kGrey) << y;
    }
    EXPECT_EQ(At(400, 15), kGrey);
    EXPECT_EQ(At(400, 346), kGrey);
    bool drawn = false;  // the picture paints something that is not the frame's grey
    for (int y = 16; y <= 345 && !drawn; y += 5) drawn = RowHas(y, 265, 615, plat::RGB(0, 128, 0));
    EXPECT_TRUE(drawn);
    // Title and info panels: sunken, blue title, captions black and values blue.
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(215, 45), kWhite);
    EXPECT_EQ(At(10, 55), kBlack);
    EXPECT_EQ(At(215, 360), kWhite);
    bool titleBlue = false;
    for (int y = 15; y < 40 && !titleBlue; ++y) titleBlue = RowHas(y, 20, 120, kBlue);
    EXPECT_TRUE(titleBlue);
    for (int y : {60, 99, 138, 177}) {
        bool black = false, blue = false;
        for (int r = y; r < y + 15; ++r) black = black || RowHas(r, 20, 200, kBlack);
        for (int r = y + 17; r < y + 32; ++r) blue = blue || RowHas(r, 20, 200, kBlue);
        EXPECT_TRUE(black) << y;
        EXPECT_TRUE(blue) << y;
    }
    EXPECT_EQ(capital->GetName(), "Andorra la Vella");
    EXPECT_EQ(andorra->Country.Languages, "Catalan, French, Spanish");
    EXPECT_EQ(andorra->Country.MonetaryUnit, "Spanish peseta, French franc");
    EXPECT_EQ(andorra->Country.AreaText, "175");
    PressOk();
}

TEST_F(Details, ThreeLanguagesTakeTwoLinesAndTheLinesBelowMoveDown) {
    cCountryArea* luxembourg = Country("Luxembourg");
    ASSERT_EQ(luxembourg->Country.Languages, "Luxembourgish, French, German");
    Open(luxembourg);
    // Blue on both lines of the languages, nothing of them past the panel's white edge.
    auto blueIn = [&](int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y)
            if (RowHas(y, x0, x1, kBlue)) return true;
        return false;
    };
    EXPECT_TRUE(blueIn(116, 131, 20, 200));
    EXPECT_TRUE(blueIn(133, 148, 20, 80));    // "German"
    EXPECT_FALSE(blueIn(133, 148, 80, 215));  // alone on its line
    EXPECT_FALSE(blueIn(56, 359, 215, 240));  // clear of the edge and the picture
    // "Monetary Unit" and "Area (sq. miles)" stand one line lower, their values too.
    for (int y : {155, 194}) {
        bool black = false, blue = false;
        for (int r = y; r < y + 15; ++r) black = black || RowHas(r, 20, 200, kBlack);
        for (int r = y + 17; r < y + 32; ++r) blue = blue || RowHas(r, 20, 200, kBlue);
        EXPECT_TRUE(black) << y;
        EXPECT_TRUE(blue) << y;
    }
    for (int r = 138; r < 150; ++r) EXPECT_FALSE(RowHas(r, 20, 200, kBlack)) << r;
    PressOk();
    // As a choice box of a fact question, the text keeps one line and ends left of x 240,
    // where the widest picture starts.
    cLabelArea choice(luxembourg->Country.Languages, TPoint(16, 90));
    EXPECT_GT(choice.Box.right - choice.Box.left - 4, 194);
    EXPECT_LT(choice.Box.right, 240);
}

TEST_F(Details, TheInfoPanelsCaptionsReadAsSpelt) {
    Open(Country("Andorra"));
    const std::pair<int, const char*> captions[] = {
        {60, "Capital"}, {99, "Languages"}, {138, "Monetary Unit"}, {177, "Area (sq. miles)"}};
    for (const auto& [y, text] : captions) EXPECT_TRUE(ShowsCaption(text, 20, y)) << text;
    PressOk();
}

TEST_F(Details, MaltasPanelNamesItsCapitalNotItsLargestCity) {
    cCountryArea* malta = Country("Malta");
    ASSERT_EQ(malta->GetCapital()->GetName(), "Valletta");
    Open(malta);
    // The capital has the star, the largest city the yellow dot.
    cCityArea* valletta = malta->Cities[0];
    cCityArea* sliema = malta->Cities[1];
    EXPECT_TRUE(
        ShowsBitmap(*cMapContext::StarBitmap, valletta->Position.x, valletta->Position.y + 2));
    EXPECT_TRUE(
        ShowsBitmap(*cMapContext::YellowDotBitmap, sliema->Position.x, sliema->Position.y + 2));
    PressOk();
}

// The frame round the view stays whole whatever the picture: one as wide as the band, which
// ends past the frame's white right edge at x 637, shows the same frame as the narrowest,
// column for column from the grey that the labels leave it (x 635) to the display's edge.
TEST_F(Details, EveryPictureLeavesTheFrameWhole) {
    auto frame = [&] {
        const plat::Surface screen = h.Screen();
        std::vector<uint32_t> columns;
        for (int y = 0; y < 440; ++y)
            for (int x = 635; x < 640; ++x) columns.push_back(screen.Pixel(x, top + y));
        return columns;
    };
    cCountryArea* narrow = Country("Liechtenstein");
    Open(narrow);
    const std::vector<uint32_t> expected = frame();
    PressOk();
    int wide = 0;
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        SCOPED_TRACE(p->GetName());
        Open(p);
        wide += p->Picture->Width() == 400;
        EXPECT_EQ(frame(), expected);
        PressOk();
    }
    EXPECT_GT(wide, 0);
}

TEST_F(Details, CitiesMoveIntoTheBandOnceAndThePictureIsKept) {
    cCountryArea* malta = Country("Malta");
    const TPoint before = malta->Cities[0]->Position;
    // A question may draw the zoom view before the details were ever opened.
    malta->DrawZoomView(*cMapContext::DC, false);
    cMapContext::DC->RestoreObjects();
    cBitmap* picture = malta->Picture;
    ASSERT_NE(picture, nullptr);
    const int dx = 240 + (400 - picture->Width()) / 2;
    const TPoint moved(before.x + dx, before.y + 15);
    EXPECT_EQ(malta->Cities[0]->Position, moved);
    EXPECT_EQ(malta->GetZoomPicture(), picture);
    Open(malta);
    PressOk();
    Open(malta);
    EXPECT_EQ(malta->Cities[0]->Position, moved);
    EXPECT_EQ(malta->Picture, picture);
    PressOk();
}

TEST_F(Details, PictureLeftColumnFollowsItsWidth) {
    // Every picture is centred in the 400-pixel band from x 240.
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        SCOPED_TRACE(p->GetName());
        const TPoint before = p->Cities[0]->Position;
        cBitmap* picture = p->GetZoomPicture();
        ASSERT_GT(picture->Width(), 0);
        EXPECT_LE(picture->Width(), 400);
        const int dx = 240 + (400 - picture->Width()) / 2;
        EXPECT_EQ(p->Cities[0]->Position, TPoint(before.x + dx, before.y + 15));
        if (picture->Width() == 400) {
            EXPECT_EQ(dx, 240);
        }
        if (picture->Width() == 164) {
            EXPECT_EQ(dx, 358);
        }
    }
}

TEST_F(Details, OpeningAnimatesOnlyOnTheFirstPaintOfEachOpening) {
    cCountryArea* andorra = Country("Andorra");
    EXPECT_TRUE(andorra->FirstShow);
    andorra->ShowDetails();
    EXPECT_TRUE(andorra->FirstShow);  // not painted yet
    h.RunUntilIdle();
    EXPECT_FALSE(andorra->FirstShow);
    cMapContext::Display->Invalidate(true);  // a repaint in between does not animate
    h.RunUntilIdle();
    EXPECT_FALSE(andorra->FirstShow);
    PressOk();
    EXPECT_TRUE(andorra->FirstShow);
    Open(andorra);
    EXPECT_FALSE(andorra->FirstShow);
    PressOk();
}

// The opening's 20 growing panels are seen one after the other: each is presented and stands
// about 15 ms before the next covers it. A repaint of the open view shows it at once.
TEST_F(Details, TheOpeningPanelsGrowOneByOneAndAreSeen) {
    cCountryArea* andorra = Country("Andorra");
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const uint32_t start = h.Now();
        const int presents = h.Backend().PresentCount();
        Open(andorra);
        EXPECT_GE(h.Now() - start, 20u * 14u);
        EXPECT_LE(h.Now() - start, 20u * 16u);
        EXPECT_GE(h.Backend().PresentCount() - presents, 20);
        const uint32_t repainted = h.Now();
        cMapContext::Display->Invalidate(true);
        h.RunUntilIdle();
        EXPECT_EQ(h.Now(), repainted);
        PressOk();
    }
}

// The OK button's label stands inside its bevel, released and held down: no pixel of it lies
// on the frame, the light or the shadow, which stay whole from end to end.
TEST_F(Details, TheOkLabelStandsInsideTheButtonsBevel) {
    Open(Country("Andorra"));
    const int x0 = 10, y0 = top + 380, w = 64, bh = 12;
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held down" : "released");
        if (held) h.Press(x0 + 30, y0 + 6);
        const plat::Surface screen = h.Screen();
        auto at = [&](int x, int y) { return plat::ColorFromPixel(screen.Pixel(x0 + x, y0 + y)); };
        // The rows of the bevel, read off a column beside the label: black frame, then light or
        // shadow, down to the face between them.
        std::vector<plat::COLORREF> column;
        for (int y = 0; y < bh; ++y) column.push_back(at(6, y));
        int faceTop = 0, faceBottom = bh - 1;
        while (faceTop < bh && column[faceTop] != kGrey) ++faceTop;
        while (faceBottom >= 0 && column[faceBottom] != kGrey) --faceBottom;
        ASSERT_LT(faceTop, faceBottom);
        // Each bevel row is one colour from the left bevel to the right.
        for (int y = 0; y < bh; ++y) {
            if (y >= faceTop && y <= faceBottom) continue;
            int broken = 0;
            for (int x = 6; x < w - 6; ++x) broken += at(x, y) != column[y];
            EXPECT_EQ(broken, 0) << "row " << y;
        }
        // The label's ink lies between them and is high enough to read.
        int inkTop = bh, inkBottom = -1;
        for (int y = 0; y < bh; ++y)
            for (int x = 6; x < w - 6; ++x)
                if (at(x, y) == kBlack && column[y] != kBlack) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        EXPECT_GE(inkTop, faceTop);
        EXPECT_LE(inkBottom, faceBottom);
        EXPECT_GE(inkBottom - inkTop + 1, 5);
    }
    h.Release(x0 + 30, y0 + 6);  // which closes the view
    EXPECT_FALSE(cProvinceArea::OkButton->IsWindowVisible());
}

TEST_F(Details, OneOkButtonServesEveryCountry) {
    EXPECT_EQ(cProvinceArea::OkButton, nullptr);
    cCountryArea* andorra = Country("Andorra");
    cCountryArea* malta = Country("Malta");
    Open(andorra);
    cButton* ok = cProvinceArea::OkButton;
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Parent, cMapContext::Display);
    EXPECT_EQ(ok->GetId(), 50);
    EXPECT_EQ(ok->GetText(), "OK");
    EXPECT_TRUE(ok->IsDefault());
    EXPECT_EQ(TRect(ok->Attr.X, ok->Attr.Y, ok->Attr.X + ok->Attr.W, ok->Attr.Y + ok->Attr.H),
              TRect(10, 380, 74, 392));
    EXPECT_EQ(ok->PressNotify, &andorra->CloseNotify);
    PressOk();
    EXPECT_EQ(h.StatusText(), "Andorra - click left button for details");
    Open(malta);
    EXPECT_EQ(cProvinceArea::OkButton, ok);
    EXPECT_EQ(ok->PressNotify, &malta->CloseNotify);
    EXPECT_TRUE(ok->IsWindowVisible());
    PressOk();
    EXPECT_EQ(h.StatusText(), "Malta - click left button for details");
    EXPECT_FALSE(ok->IsWindowVisible());
}
