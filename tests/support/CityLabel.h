// How a city's label reads on the screen: its box's black frame whole on all four sides, a
// pixel of white inside the frame all round, so that no letter touches it, and the name's ink
// within that.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "context/MapContext.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "platform/core/Surface.h"
#include "platform/core/Types.h"
#include "tests/support/Harness.h"

namespace test {

// What is wrong with the city's label as the screen shows it, the display's (x, y) being the
// screen's (x, top + y); empty when the label is drawn whole.
inline std::string LabelFault(const plat::Surface& screen, int top, const cCityArea& city) {
    const plat::COLORREF black = plat::RGB(0, 0, 0), white = plat::RGB(255, 255, 255);
    const int left = city.LabelRect.left, right = city.LabelRect.right - 1;
    const int y0 = city.LabelRect.top - 1, y1 = city.LabelRect.bottom;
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
    return "no name in the box";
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
