// How a city's label reads on the screen: its box's black frame whole on all four sides, a
// pixel of white inside the frame all round, so that no letter touches it, and the name's ink
// within that.
#pragma once

#include <string>

#include "geo/CityArea.h"
#include "platform/core/Surface.h"
#include "platform/core/Types.h"

namespace test {

// What is wrong with the city's label as the screen shows it, the display's (x, y) being the
// screen's (x, top + y); empty when the label is drawn whole.
inline std::string LabelFault(const plat::Surface& screen, int top, const cCityArea& city) {
    const plat::COLORREF black = plat::RGB(0, 0, 0), white = plat::RGB(255, 255, 255);
    const int left = city.LabelRect.left, right = city.LabelRect.right - 1;
    const int y0 = city.Position.y - 1, y1 = city.Position.y + city.TextSize.cy;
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

}  // namespace test
