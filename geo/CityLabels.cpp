#include "geo/CityLabels.h"

#include <charconv>
#include <vector>

#include "context/MapContext.h"
#include "context/TestDisplay.h"
#include "framework/Module.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Platform.h"

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (true) {
        size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

bool Coordinate(std::string_view s, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < 0 || value > 999) return false;
    out = value;
    return true;
}

// "l", "r", "a", "b" (either case), or "a" or "b" with a sign and one to three digits.
bool Side(std::string_view s, cLabelPlace& place) {
    if (s.empty()) return false;
    switch (s.front()) {
        case 'l':
        case 'L':
            place.Align = cCityArea::AlignLeft;
            return s.size() == 1;
        case 'r':
        case 'R':
            place.Align = cCityArea::AlignRight;
            return s.size() == 1;
        case 'a':
        case 'A':
            place.Align = cCityArea::AlignAbove;
            break;
        case 'b':
        case 'B':
            place.Align = cCityArea::AlignBelow;
            break;
        default:
            return false;
    }
    s.remove_prefix(1);
    if (s.empty()) return true;
    if (s.size() < 2 || s.size() > 4 || (s.front() != '+' && s.front() != '-')) return false;
    int shift = 0;
    if (!Coordinate(s.substr(1), shift)) return false;
    place.Shift = static_cast<int16_t>(s.front() == '-' ? -shift : shift);
    return true;
}

}  // namespace

plat::Result<cLabelPlaces> ParseLabelPlaces(std::string_view text, std::string_view language) {
    cLabelPlaces places;
    size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string_view line =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() != 6)
            return plat::Fail("a label line has six fields separated by tabs", number);
        cLabelPlace place;
        if (!Coordinate(f[3], place.Position.x) || !Coordinate(f[4], place.Position.y))
            return plat::Fail("a label's position is two numbers from 0 to 999", number);
        if (!Side(f[5], place))
            return plat::Fail("a label's side is l, r, a or b, or a or b with a signed shift",
                              number);
        if (f[0].empty() || f[1].empty() || f[2].empty())
            return plat::Fail("a label line names its language, picture and city", number);
        if (f[0] != language) continue;
        if (!places.emplace(std::make_pair(std::string(f[1]), std::string(f[2])), place).second)
            return plat::Fail("the label of " + std::string(f[2]) + " is placed twice", number);
    }
    return places;
}

void PlaceCityLabels() {
    if (!cMapContext::ProvinceAreas || !cMapContext::Display) return;
    cLabelPlaces places;
    const std::string name = EditionResource("LABELS", cMapContext::Edition);
    if (auto bytes = cMapContext::Display->GetModule()->FindResource("RCDATA", name.c_str())) {
        std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        plat::Result<cLabelPlaces> parsed = ParseLabelPlaces(text, plat::Current().Language());
        if (parsed)
            places = std::move(*parsed);
        else
            plat::Report("labels", name + ": " + parsed.Error().ToString());
    }
    size_t used = 0;
    for (cProvinceArea* area : *cMapContext::ProvinceAreas) used += area->PlaceCities(places);
    if (used < places.size())
        plat::Report("labels", name + " places " + std::to_string(places.size() - used) +
                                   " labels of cities the edition does not have");
}
