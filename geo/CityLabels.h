// Where a language places its city labels otherwise than the facts record does for the English
// names: a name of another length may need the other side of its dot, the dot a nudge, or the
// label a place over or under the dot. The geodata generator writes the lines of every language
// into the text resource LABELS (of the edition: LABELS_2026), one line a city, fields separated
// by tabs:
//     <language code> <picture> <English city name> <x> <y> <side>
// the city's position in its picture, as a facts record gives it, and the side of its label: l
// or r as in a record (right or left of the dot), a or b (above or below it, centred), or a or b
// and the signed number of columns the label is shifted right from centred ("a-12", "b+5").
// Lines starting with '#' and blank lines are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framework/Geometry.h"
#include "platform/core/Result.h"

struct cLabelPlace {
    TPoint Position;
    int16_t Align = 0;  // a cCityArea alignment code
    int16_t Shift = 0;  // cCityArea::Shift
};

// (picture, English city name) → where the language puts that city and its label.
using cLabelPlaces = std::map<std::pair<std::string, std::string>, cLabelPlace>;

// The places the text gives for `language`; the first malformed line, of any language, is an
// error (with its line number).
plat::Result<cLabelPlaces> ParseLabelPlaces(std::string_view text, std::string_view language);

// Places every city of cMapContext::ProvinceAreas for the language in use: as the edition's
// LABELS resource says for it, else as its facts record does. A resource that cannot be read,
// and a line that names no city of the edition, are reported; without the resource every city
// stands where its record puts it.
void PlaceCityLabels();
