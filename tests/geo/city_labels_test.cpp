// The languages' file of city labels: a line places one city of one language, beside its dot as
// a facts record does, or over or under it, centred or shifted along; a malformed line is an
// error with its number, whichever language it is of.
#include <gtest/gtest.h>

#include <string>

#include "geo/CityArea.h"
#include "geo/CityLabels.h"

namespace {

const char* const kLine = "ru\tBITMAP_SPAIN\tBarcelona\t310\t95\t";

}  // namespace

TEST(LabelPlaces, EachSideAndShiftAsTheFileWritesThem) {
    struct Case {
        const char* side;
        int16_t align, shift;
    };
    for (Case c : {Case{"l", cCityArea::AlignLeft, 0}, Case{"R", cCityArea::AlignRight, 0},
                   Case{"a", cCityArea::AlignAbove, 0}, Case{"b", cCityArea::AlignBelow, 0},
                   Case{"a-12", cCityArea::AlignAbove, -12}, Case{"b+5", cCityArea::AlignBelow, 5},
                   Case{"B-999", cCityArea::AlignBelow, -999}}) {
        SCOPED_TRACE(c.side);
        plat::Result<cLabelPlaces> r =
            ParseLabelPlaces("# a comment\n\n" + std::string(kLine) + c.side + "\r\n", "ru");
        ASSERT_TRUE(r) << r.Error().ToString();
        ASSERT_EQ(r->size(), 1u);
        const cLabelPlace& place = r->at({"BITMAP_SPAIN", "Barcelona"});
        EXPECT_EQ(place.Position, TPoint(310, 95));
        EXPECT_EQ(place.Align, c.align);
        EXPECT_EQ(place.Shift, c.shift);
    }
    // Another language's lines are passed over.
    plat::Result<cLabelPlaces> other = ParseLabelPlaces(std::string(kLine) + "a+3\n", "uk");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->empty());
}

TEST(LabelPlaces, AMalformedSideIsAnErrorOfItsLine) {
    for (const char* side :
         {"", "x", "l+2", "r-1", "a12", "a+", "b-", "a+1000", "a--5", "a+-5", "ab", "a 5"}) {
        SCOPED_TRACE(side);
        plat::Result<cLabelPlaces> r =
            ParseLabelPlaces("# header\n" + std::string(kLine) + side + "\n", "uk");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Error().line, 2);
    }
}
