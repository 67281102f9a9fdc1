// Reading the facts: the record text of FACTS1 and FACTS2 into countries and bodies of water.
//
// A resource starts with a 16-bit little-endian count N of the bytes of the whole text, these
// two included; records follow with nothing between them, each opened by its kind letter, "C"
// for a country, "W" for a body of water; any other character there is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "context/MapContext.h"
#include "framework/Forward.h"
#include "geo/Forward.h"
#include "platform/core/Result.h"

// Stream extractions, one per record class. The stream stands just after the kind letter (or
// after the "." of a city entry). A text that breaks the format leaves the stream failed.
std::istream& operator>>(std::istream& in, cCountry& country);
std::istream& operator>>(std::istream& in, cProvinceArea& area);
std::istream& operator>>(std::istream& in, cCountryArea& area);
std::istream& operator>>(std::istream& in, cWaterBody& water);
std::istream& operator>>(std::istream& in, cWaterArea& area);
// The city-entry rule: count, optional space, a "." that counts as one of the characters.
std::istream& operator>>(std::istream& in, cCity& city);
std::istream& operator>>(std::istream& in, cCityArea& city);

// A count, at most one space (skipped), then that many characters copied raw, stopping early
// only at a newline; the record's Windows-1252 text becomes the program's UTF-8.
std::istream& ReadCountedText(std::istream& in, std::string& text);

// Where the areas go: all of them, which own them, and the countries and the bodies of water
// among them.
struct cFactsTarget {
    std::vector<cMapContext::cOwnedArea>& Areas;
    std::vector<cProvinceArea*>& ProvinceAreas;
    std::vector<cWaterArea*>& WaterAreas;
};

// How many records of each kind a whole text held.
struct cFactsCount {
    int Countries = 0;
    int Waters = 0;
};

// Appends the areas of one resource's bytes, in record order, and counts them; or says where
// and why reading stopped. A record that breaks the format ends the reading, and the areas
// appended before it stay.
plat::Result<cFactsCount> LoadFactsBytes(std::span<const uint8_t> bytes,
                                         const cFactsTarget& target);
// The same for the RCDATA resource of that name; a missing resource loads nothing.
plat::Result<cFactsCount> LoadFactsResource(const TModule& module, const char* name,
                                            const cFactsTarget& target);
