// What the desktop is given to show while the program is used: after every step the screen it
// shows is the screen the program's windows compose, and a move onto a new country gives it
// only what changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geo/ProvinceArea.h"
#include "tests/support/Named.h"
#include "tests/support/ProgramTest.h"

namespace {

cProvinceArea* Named(const std::string& name) {
    return test::Named(*cTest::ProvinceAreas, name);
}

plat::Rect SpansBounds(const cProvinceArea& area, int top) {
    plat::Rect r;
    for (const cLine& s : area.Spans) r = r.Union({s.left, top + s.top, s.right, top + s.top + 1});
    return r;
}

}  // namespace

class Presents : public test::ProgramTest {
  protected:
    // A point inside the area, on the screen.
    plat::Point In(const cProvinceArea& a) { return {a.Spans[0].left, top + a.Spans[0].top}; }
    void ExpectShownAsComposed(const std::string& step) {
        const plat::Surface composed = h.Screen();
        const plat::Surface& shown = h.Backend().PresentedScreen();
        ASSERT_EQ(shown.Width(), composed.Width()) << step;
        ASSERT_EQ(shown.Height(), composed.Height()) << step;
        long wrong = 0;
        for (int y = 0; y < composed.Height(); ++y)
            for (int x = 0; x < composed.Width(); ++x)
                wrong += shown.Pixel(x, y) != composed.Pixel(x, y);
        EXPECT_EQ(wrong, 0) << "pixels the desktop shows stale after: " << step;
    }
};

TEST_F(Presents, AMoveOntoANewCountryGivesTheDesktopTheTwoCountriesAndTheStatusText) {
    cProvinceArea* france = Named("France");
    cProvinceArea* germany = Named("Germany");
    ASSERT_TRUE(france && germany);
    h.Move(In(*france).x, In(*france).y);
    ASSERT_EQ(h.StatusText().rfind("France", 0), 0u);
    h.Move(In(*germany).x, In(*germany).y);
    ASSERT_EQ(h.StatusText().rfind("Germany", 0), 0u);

    // The two neighbours may go as one rectangle; the status text stands in the bar above the
    // display.
    plat::Rect allowed[] = {SpansBounds(*france, top).Union(SpansBounds(*germany, top)),
                            {0, 0, 640, top}};
    int64_t presented = 0;
    for (const plat::Rect& r : h.Backend().LastPresentedAreas()) {
        presented += int64_t{r.Width()} * r.Height();
        bool inside = false;
        for (const plat::Rect& a : allowed) inside = inside || a.Intersect(r) == r;
        EXPECT_TRUE(inside) << r.left << "," << r.top << " " << r.Width() << "x" << r.Height();
    }
    EXPECT_LT(presented, 640 * 466 / 3);
    ExpectShownAsComposed("the move onto Germany");
}

TEST_F(Presents, TheDesktopShowsTheComposedScreenAfterEveryStep) {
    cProvinceArea* austria = Named("Austria");
    cProvinceArea* andorra = Named("Andorra");
    ASSERT_TRUE(austria && andorra);
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a move onto Austria", [&] { h.Move(In(*austria).x, In(*austria).y); }},
        {"a move off the map's areas", [&] { h.Move(639, 465); }},
        {"Andorra's details opened", [&] { h.Click(In(*andorra).x, In(*andorra).y); }},
        {"the details closed with OK", [&] { h.Click(40, top + 385); }},
        {"the About box opened", [&] { h.ClickButton("about"); }},
        {"the About box closed", [&] { h.Key(plat::KeyEscape); }},
        {"the score dialog opened", [&] { h.ClickButton("score"); }},
        {"the score dialog closed", [&] { h.Key(plat::KeyEscape); }},
        {"the selection dialog opened", [&] { h.ClickButton("start test"); }},
        {"the selection dialog cancelled", [&] { h.Key(plat::KeyEscape); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        ExpectShownAsComposed(name);
    }
}
