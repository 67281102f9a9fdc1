// The program's main screens as whole pictures: a change anywhere in what they show, from the
// map to a label's pixels, shows here. `scripts/rebaseline` rewrites them after a deliberate
// change.
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "geo/ProvinceArea.h"
#include "tests/support/Named.h"
#include "tests/support/Picture.h"
#include "tests/support/ProgramTest.h"

class Screens : public test::ProgramTest {};

TEST_F(Screens, TheMapWithACountryLitUnderThePointer) {
    cProvinceArea* austria = test::Named(*cTest::ProvinceAreas, "Austria");
    ASSERT_NE(austria, nullptr);
    h.Move(austria->Spans[0].left, top + austria->Spans[0].top);
    ExpectPicture(h.Screen(), "screen_map_austria");
}

TEST_F(Screens, AndorrasDetails) {
    cProvinceArea* andorra = test::Named(*cTest::ProvinceAreas, "Andorra");
    ASSERT_NE(andorra, nullptr);
    h.Click(andorra->Spans[0].left, top + andorra->Spans[0].top);
    ExpectPicture(h.Screen(), "screen_details_andorra");
}

TEST_F(Screens, TheAboutBoxAtRest) {
    h.ClickButton("about");
    ExpectPicture(h.Screen(), "screen_about");
    h.Key(plat::KeyEnter);
}
