#include "geo/FactsLoader.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "framework/Module.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "platform/text/Windows1252.h"

namespace {

using Traits = std::istream::traits_type;

void Fail(std::istream& in) {
    in.setstate(std::ios::failbit);
}

// The area as the shared map context keeps it, deleted as the area it is.
template <class T>
cMapContext::cOwnedArea Owned(std::unique_ptr<T> area) {
    return {area.release(), [](cArea* a) { delete a; }};
}

// A count as number extraction reads it (leading white space skipped), then at most one
// space. A negative count breaks the format.
bool ReadCount(std::istream& in, int& n) {
    if (!(in >> n)) return false;
    if (n < 0) {
        Fail(in);
        return false;
    }
    if (in.peek() == ' ') in.get();
    return true;
}

// Up to n raw characters; a newline ends the text early and stays unread. Running out of
// text before that breaks the format.
void CopyRaw(std::istream& in, int n, std::string& out) {
    out.clear();
    for (int i = 0; i < n; ++i) {
        int c = in.peek();
        if (c == Traits::eof()) {
            Fail(in);
            return;
        }
        if (c == '\n') return;
        out.push_back(static_cast<char>(in.get()));
    }
}

// "r g b" in a counted text; each component by its low 8 bits.
void ReadColour(std::istream& in, plat::COLORREF& colour) {
    std::string text;
    if (!ReadCountedText(in, text)) return;
    std::istringstream parts(text);
    int r = 0, g = 0, b = 0;
    if (!(parts >> r >> g >> b)) {
        Fail(in);
        return;
    }
    colour = plat::RGB(static_cast<uint8_t>(r & 0xFF), static_cast<uint8_t>(g & 0xFF),
                       static_cast<uint8_t>(b & 0xFF));
}

// A 3-character field, right-aligned with spaces, converted as a decimal text.
int16_t ReadField3(std::istream& in) {
    char buf[4] = {};
    in.read(buf, 3);
    return static_cast<int16_t>(std::strtol(buf, nullptr, 10));
}

// k entries of exactly 9 characters: x-start, y, x-end.
template <class A>
void ReadOutline(std::istream& in, A& area) {
    int k = 0;
    if (!ReadCount(in, k)) return;
    for (int i = 0; i < k; ++i) {
        int16_t x1 = ReadField3(in);
        int16_t y = ReadField3(in);
        int16_t x2 = ReadField3(in);
        if (!in) return;
        area.AddSpan(cLine(x1, y, x2));
    }
}

}  // namespace

std::istream& ReadCountedText(std::istream& in, std::string& text) {
    int n = 0;
    if (!ReadCount(in, n)) return in;
    std::string copied;
    CopyRaw(in, n, copied);
    // The records are Windows-1252; the program's texts UTF-8.
    if (in) text = plat::text::Utf8FromWindows1252(copied);
    return in;
}

std::istream& operator>>(std::istream& in, cCountry& country) {
    return ReadCountedText(
        ReadCountedText(
            ReadCountedText(ReadCountedText(ReadCountedText(in, country.Name), country.Languages),
                            country.MonetaryUnit),
            country.AreaText),
        country.Extra);
}

std::istream& operator>>(std::istream& in, cProvinceArea& area) {
    ReadColour(in, area.Colour);
    int n = 0;
    if (!ReadCount(in, n)) return in;
    std::string name;
    CopyRaw(in, n, name);
    if (!in) return in;
    // An array of its own, n + 2 bytes, NUL-terminated.
    area.PictureName = std::make_unique<char[]>(name.size() + 2);
    name.copy(area.PictureName.get(), name.size());
    ReadOutline(in, area);
    if (!in) return in;

    // The first entry is the capital, the second the largest city; a largest city that
    // repeats the capital only flags it.
    int i = 1;
    cCityArea* previous = nullptr;
    while (in.peek() == '.') {
        in.get();
        auto city = std::make_unique<cCityArea>();
        if (!(in >> *city)) return in;
        if (i == 1) city->City.Flags |= cCity::CapitalFlag;
        if (i == 2) city->City.Flags |= cCity::LargestFlag;
        if (i == 2 && previous && city->City.Name == previous->City.Name) {
            previous->City.Flags |= cCity::LargestFlag;
        } else {
            previous = city.get();
            area.Cities.push_back(city.release());
        }
        ++i;
    }
    // Meeting the end of the text here only sets eofbit: the last record ends the text.
    return in;
}

std::istream& operator>>(std::istream& in, cCountryArea& area) {
    if (in >> area.Country) in >> static_cast<cProvinceArea&>(area);
    return in;
}

std::istream& operator>>(std::istream& in, cWaterBody& water) {
    return ReadCountedText(in, water.Name);
}

std::istream& operator>>(std::istream& in, cWaterArea& area) {
    if (!(in >> area.WaterBody)) return in;
    ReadColour(in, area.Colour);
    if (!in) return in;
    ReadOutline(in, area);
    return in;
}

std::istream& operator>>(std::istream& in, cCity& city) {
    int n = 0;
    if (!ReadCount(in, n)) return in;
    if (in.peek() == '.') {
        in.get();
        --n;
    }
    std::string name;
    CopyRaw(in, n < 0 ? 0 : n, name);
    if (in) city.Name = plat::text::Utf8FromWindows1252(name);
    return in;
}

std::istream& operator>>(std::istream& in, cCityArea& city) {
    int16_t x = 0, y = 0;
    char align = 0;
    if (!(in >> city.City >> x >> y >> align)) return in;
    switch (align) {
        case 'L':
        case 'l':
        case 'T':
        case 't':
            city.Align = cCityArea::AlignLeft;
            break;
        case 'R':
        case 'r':
            city.Align = cCityArea::AlignRight;
            break;
        case 'B':
        case 'b':
            city.Align = cCityArea::AlignBottom;
            break;
        default:
            break;
    }
    city.RecordPosition = TPoint(x, y);
    city.RecordAlign = city.Align;
    city.SetPosition(TPoint(x, y));
    return in;
}

plat::Result<cFactsCount> LoadFactsBytes(std::span<const uint8_t> bytes,
                                         const cFactsTarget& target) {
    if (bytes.size() < 2) return plat::Fail("too short to hold its length");
    cFactsCount count;
    // A length past the bytes is an error, but the bytes there are still read.
    std::string error;
    size_t n = static_cast<size_t>(bytes[0]) | static_cast<size_t>(bytes[1]) << 8;
    if (n > bytes.size()) {
        error = "its length " + std::to_string(n) + " runs past its " +
                std::to_string(bytes.size()) + " bytes; only those are read";
        n = bytes.size();
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes.data()), n < 2 ? 2 : n));
    in.ignore(2);
    for (;;) {
        const std::streamoff at = in.tellg();
        const int kind = in.get();
        if (kind == Traits::eof()) break;
        if (kind == 'C') {
            auto area = std::make_unique<cCountryArea>();
            if (!(in >> *area))
                return plat::Fail("the country record at byte " + std::to_string(at) +
                                  " breaks off or is malformed");
            target.ProvinceAreas.push_back(area.get());
            target.Areas.push_back(Owned(std::move(area)));
            ++count.Countries;
        } else if (kind == 'W') {
            auto area = std::make_unique<cWaterArea>();
            if (!(in >> *area))
                return plat::Fail("the water record at byte " + std::to_string(at) +
                                  " breaks off or is malformed");
            target.WaterAreas.push_back(area.get());
            target.Areas.push_back(Owned(std::move(area)));
            ++count.Waters;
        }
    }
    if (!error.empty()) return plat::Fail(error);
    return count;
}

plat::Result<cFactsCount> LoadFactsResource(const TModule& module, const char* name,
                                            const cFactsTarget& target) {
    auto bytes = module.FindResource("RCDATA", name);
    if (!bytes) return plat::Fail("no such resource");
    return LoadFactsBytes(*bytes, target);
}
