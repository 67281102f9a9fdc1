// Everything the user can point at is an area: a country or a body of water on the map, a
// city in a zoom view, or a boxed text label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/EventHandler.h"
#include "framework/Geometry.h"
#include "platform/core/Types.h"

class cArea : public TEventHandler {
  public:
    virtual bool HitTest(int16_t x, int16_t y);
    virtual void DrawNormal();
    virtual void DrawHighlighted();
    virtual bool HasDetails();
    virtual void ShowDetails();
    // The name from the record, the key of every comparison.
    virtual std::string& GetName() = 0;
    // Points inside the area, the likeliest first (the middle of an outline, the middle of a
    // box); none by default.
    virtual std::vector<TPoint> InsidePoints();
    // The name as the language in use shows it.
    virtual std::string ShownName();

    // The area's own colour from its record; used by countries and bodies of water.
    plat::COLORREF Colour = 0;
};

// Where the keyboard points at each candidate (cTestDisplay::SetKeyPoints), in index order:
// for each one a point inside it where no candidate before it is hit, so that the point finds
// that candidate as the pointer there would; one without such a point, and a null entry (a
// removed choice), gets none. The elements are pointers of any kind.
template <class Areas>
std::vector<TPoint> KeyPoints(const Areas& areas) {
    std::vector<TPoint> points;
    for (const auto& a : areas) {
        if (!a) continue;
        for (const TPoint& p : a->InsidePoints()) {
            const cArea* first = nullptr;
            for (const auto& b : areas)
                if (b && b->HitTest(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y))) {
                    first = &*b;
                    break;
                }
            if (first == &*a) {
                points.push_back(p);
                break;
            }
        }
    }
    return points;
}

// True as soon as one element's hit test is true, testing in index order; null elements
// (removed choices) never are. The elements are pointers of any kind.
template <class Areas>
bool AnyHit(const Areas& areas, int16_t x, int16_t y) {
    for (const auto& a : areas)
        if (a && a->HitTest(x, y)) return true;
    return false;
}
