// Fuzz target for the reader of the city labels' places: any text gives the places of a
// language or the line that is wrong, and every place it gives is one the labels file can say: a
// side of the dot and, over or under it only, a shift of at most three digits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geo/CityArea.h"
#include "geo/CityLabels.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::Result<cLabelPlaces> r = ParseLabelPlaces(text, "de");
    if (!r) {
        Require(r.Error().line >= 1);
        return 0;
    }
    for (const auto& [key, place] : *r) {
        Require(!key.first.empty() && !key.second.empty());
        Require(place.Position.x >= 0 && place.Position.x <= 999);
        Require(place.Position.y >= 0 && place.Position.y <= 999);
        const bool beside =
            place.Align == cCityArea::AlignLeft || place.Align == cCityArea::AlignRight;
        const bool across =
            place.Align == cCityArea::AlignAbove || place.Align == cCityArea::AlignBelow;
        Require(beside || across);
        Require(across ? place.Shift >= -999 && place.Shift <= 999 : place.Shift == 0);
    }
    return 0;
}
