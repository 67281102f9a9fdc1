// Everything the user can point at is an area: a country or a body of water on the map, a
// city in a zoom view, or a boxed text label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/EventHandler.h"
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
    // The name as the language in use shows it.
    virtual std::string ShownName();

    // The area's own colour from its record; used by countries and bodies of water.
    plat::COLORREF Colour = 0;
};

// True as soon as one element's hit test is true, testing in index order; null elements
// (removed choices) never are. The elements are pointers of any kind.
template <class Areas>
bool AnyHit(const Areas& areas, int16_t x, int16_t y) {
    for (const auto& a : areas)
        if (a && a->HitTest(x, y)) return true;
    return false;
}
