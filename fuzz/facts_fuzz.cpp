// Fuzz target for the facts loader: any bytes load some areas or none, never read past the
// text, and whatever is loaded keeps the promises the map relies on.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/Gdi.h"
#include "geo/CityArea.h"
#include "geo/FactsLoader.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"

// The reader runs on its own here: the shared map context stays empty, so a city's name
// measures nothing, and nothing is drawn.

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

template <class A>
void CheckOutline(A& area) {
    for (const cLine& s : area.Spans) {
        Require(s.top == s.bottom);
        Require(area.MinX <= s.left && s.right <= area.MaxX && area.MinY <= s.top &&
                s.top <= area.MaxY);
        // A span's own ends hit unless it runs backwards.
        if (s.left <= s.right)
            Require(area.HitTest(static_cast<int16_t>(s.left), static_cast<int16_t>(s.top)));
    }
    if (area.Spans.empty()) Require(!area.HitTest(0, 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<cMapContext::cOwnedArea> areas;
    std::vector<cProvinceArea*> provinces;
    std::vector<cWaterArea*> waters;
    auto result =
        LoadFactsBytes(std::span<const std::uint8_t>(data, size), {areas, provinces, waters});
    Require(areas.size() == provinces.size() + waters.size());
    if (result) {
        Require(static_cast<size_t>(result->Countries) == provinces.size());
        Require(static_cast<size_t>(result->Waters) == waters.size());
    }
    for (cProvinceArea* p : provinces) {
        CheckOutline(*p);
        Require(p->PictureName != nullptr);
        // The first city is the capital; only the first two carry bits.
        if (!p->Cities.empty()) Require(p->GetCapital() == p->Cities[0]);
        for (size_t i = 0; i < p->Cities.size(); ++i) {
            Require(p->Cities[i] != nullptr);
            if (i >= 2) Require(p->Cities[i]->City.Flags == 0);
        }
    }
    for (cWaterArea* w : waters) CheckOutline(*w);
    return 0;
}
