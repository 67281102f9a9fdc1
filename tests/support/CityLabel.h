// How a city's label reads on the screen, and a box of text: its black frame whole on all four
// sides, a pixel of white inside the frame all round, so that no letter touches it, and the ink
// within that; and where a city stands in its picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "context/MapContext.h"
#include "framework/Gdi.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "geo/ZoomPicture.h"
#include "platform/core/Surface.h"
#include "platform/core/Types.h"
#include "tests/support/Harness.h"

namespace test {

// What is wrong with a box of text as the screen shows it, its black frame on the columns `left`
// to `right` and the rows `y0` to `y1` of the display, whose (x, y) is the screen's (x, top + y):
// the frame whole on all four sides, a pixel of white inside it all round, so that no letter
// touches it, and some ink within that; empty when the box is drawn whole.
inline std::string BoxFault(const plat::Surface& screen, int top, int left, int y0, int right,
                            int y1) {
    const plat::COLORREF black = plat::RGB(0, 0, 0), white = plat::RGB(255, 255, 255);
    auto at = [&](int x, int y) { return plat::ColorFromPixel(screen.Pixel(x, top + y)); };
    auto where = [](const char* what, int x, int y) {
        return std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    for (int x = left; x <= right; ++x)
        for (int y : {y0, y1})
            if (at(x, y) != black) return where("a gap in the frame", x, y);
    for (int y = y0; y <= y1; ++y)
        for (int x : {left, right})
            if (at(x, y) != black) return where("a gap in the frame", x, y);
    for (int x = left + 1; x < right; ++x)
        for (int y : {y0 + 1, y1 - 1})
            if (at(x, y) != white) return where("no white inside the frame", x, y);
    for (int y = y0 + 1; y < y1; ++y)
        for (int x : {left + 1, right - 1})
            if (at(x, y) != white) return where("no white inside the frame", x, y);
    for (int y = y0 + 2; y < y1 - 1; ++y)
        for (int x = left + 2; x < right - 1; ++x)
            if (at(x, y) == black) return "";
    return "no ink in the box";
}

// What is wrong with the city's label as the screen shows it (BoxFault).
inline std::string LabelFault(const plat::Surface& screen, int top, const cCityArea& city) {
    return BoxFault(screen, top, city.LabelRect.left, city.LabelRect.top - 1,
                    city.LabelRect.right - 1, city.LabelRect.bottom);
}

// A city's label box and its mark (the star's 15 by 15, the dot's 14 by 14 within it) in display
// coordinates, all bounds inclusive, the frame included.
struct Box {
    int left, top, right, bottom;
};
inline Box LabelBox(const cCityArea& c) {
    return {c.LabelRect.left, c.LabelRect.top - 1, c.LabelRect.right - 1, c.LabelRect.bottom};
}
inline Box MarkBox(const cCityArea& c) {
    return {c.Position.x, c.Position.y + 2, c.Position.x + 14, c.Position.y + 16};
}
// The pixels between two boxes, 0 where they touch or overlap.
inline double Gap(const Box& a, const Box& b) {
    const int dx = std::max({0, b.left - a.right - 1, a.left - b.right - 1});
    const int dy = std::max({0, b.top - a.bottom - 1, a.top - b.bottom - 1});
    return std::hypot(dx, dy);
}
inline bool Overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// What is wrong with where the cities of the country's picture stand in its details view, a text
// a fault: every label inside the picture and clear of the frame (its box ends by x 634), every
// dot on the picture's green and within 8 pixels of where its facts record puts it (each of the
// two within 4 of the city's true place), the labels a pixel apart, no mark on another, and
// every dot plainly its own label's: no other city's mark within 8 pixels of a label where it
// faces the label as its own dot does (on the rows of a label beside its dot; anywhere round one
// over or under it), nor within 3 elsewhere.
inline std::vector<std::string> PlacementFaults(cProvinceArea& country) {
    cBitmap& picture = *country.GetZoomPicture();
    const int w = picture.Width(), h = picture.Height();
    const int left = PictureLeft(w), top = 16;
    const Box room = {left, top, std::min(left + w - 1, 634), top + h - 1};
    TBitmap pixels(w, h);
    TMemoryDC dc;
    dc.SelectObject(pixels);
    // Its top row at the bitmap's row 0.
    picture.Draw(dc, 0, -1);
    std::vector<std::string> faults;
    const std::vector<cCityArea*>& cities = country.Cities;
    for (size_t i = 0; i < cities.size(); ++i) {
        cCityArea& c = *cities[i];
        const auto fault = [&](const std::string& what) {
            faults.push_back(country.GetName() + ": " + c.ShownName() + " " + what);
        };
        const Box label = LabelBox(c), mark = MarkBox(c);
        if (label.left < room.left || label.right > room.right || label.top < room.top ||
            label.bottom > room.bottom)
            fault("has its label outside the picture");
        if (mark.left < left || mark.right > left + w || mark.top < top ||
            mark.bottom > room.bottom)
            fault("has its mark outside the picture");
        const int cx = c.Position.x + 7 - left, cy = c.Position.y + 9 - top;
        if (cx < 0 || cx >= w || cy < 0 || cy >= h || dc.GetPixel(cx, cy) != plat::RGB(0, 128, 0))
            fault("has its dot off the green");
        const int dx = c.Position.x - (c.RecordPosition.x + left);
        const int dy = c.Position.y - (c.RecordPosition.y + top - 1);
        if (dx * dx + dy * dy > 8 * 8) fault("stands far from where its record puts it");
        const bool across = c.Align == cCityArea::AlignAbove || c.Align == cCityArea::AlignBelow;
        for (size_t j = 0; j < cities.size(); ++j) {
            if (j == i) continue;
            cCityArea& o = *cities[j];
            const Box other = MarkBox(o);
            if (j > i && Gap(label, LabelBox(o)) < 1)
                fault("has its label on that of " + o.ShownName());
            if (j > i && Overlap(mark, other)) fault("has its mark on that of " + o.ShownName());
            const bool facing = across || (label.top <= other.bottom && other.top <= label.bottom);
            if (Gap(label, other) < (facing ? 8 : 3))
                fault("has the mark of " + o.ShownName() + " by its label");
        }
    }
    dc.RestoreObjects();
    return faults;
}

// Every label of every picture of the edition shows whole, as the details view draws them all:
// nothing of another city drawn over its box, a pixel of white round its name, and two columns
// of the frame's grey left between it and the frame's white edge at x 637. `shownOtherwise`: only
// the pictures where the language in use shows a city by another name than the English.
inline void ExpectEveryLabelWhole(Harness& h, int top, bool shownOtherwise = false) {
    for (cProvinceArea* p : *cMapContext::ProvinceAreas) {
        if (shownOtherwise && std::none_of(p->Cities.begin(), p->Cities.end(), [](cCityArea* c) {
                return c->ShownName() != c->GetName();
            }))
            continue;
        SCOPED_TRACE(p->GetName());
        p->ShowDetails();
        h.RunUntilIdle();
        const plat::Surface screen = h.Screen();
        for (cCityArea* c : p->Cities) {
            EXPECT_EQ(LabelFault(screen, top, *c), "") << c->ShownName();
            EXPECT_LE(c->LabelRect.right, 635) << c->ShownName();
        }
        p->CloseDetails();
        h.RunUntilIdle();
    }
}

}  // namespace test
