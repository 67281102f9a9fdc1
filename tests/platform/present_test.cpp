// What reaches the backend when the screen is presented: only what changed, taken from the
// window that shows there, and together always the screen the windows compose.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/WindowManager.h"
#include "platform/gdi/DC.h"
#include "tests/support/Harness.h"

using namespace plat;

namespace {

int64_t Area(const Rect& r) {
    return r.Empty() ? 0 : int64_t{r.Width()} * r.Height();
}

bool Inside(const Rect& outer, const Rect& inner) {
    return outer.Intersect(inner) == inner;
}

// Every pixel of `r` lies in one of the rectangles.
bool Covered(const Rect& r, std::span<const Rect> rects) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            bool in = false;
            for (const Rect& d : rects) in = in || d.Contains({x, y});
            if (!in) return false;
        }
    return true;
}

}  // namespace

TEST(DamageTest, KeepsEveryChangeInAFewRectanglesNotMuchLargerThanTheChanges) {
    // A shape drawn row by row, as the map's areas are: one rectangle around it.
    Damage rows;
    for (int y = 100; y < 160; ++y) rows.Add({200 + y % 7, y, 260 + y % 5, y + 1});
    ASSERT_EQ(rows.Rects().size(), 1u);
    EXPECT_EQ(rows.Rects()[0], (Rect{200, 100, 264, 160}));

    // Changes far apart stay apart; one inside another adds nothing.
    Damage apart;
    apart.Add({0, 0, 300, 20});
    apart.Add({400, 300, 480, 380});
    apart.Add({410, 310, 420, 320});
    EXPECT_EQ(apart.Rects().size(), 2u);
    EXPECT_EQ(apart.Bounds(), (Rect{0, 0, 480, 380}));

    // Past the limit the closest merge, and nothing changed is lost.
    Damage many;
    std::vector<Rect> added;
    for (int i = 0; i < 3 * Damage::kMaxRects; ++i) {
        Rect r{(i * 97) % 600, (i * 53) % 440, (i * 97) % 600 + 3, (i * 53) % 440 + 2};
        added.push_back(r);
        many.Add(r);
    }
    EXPECT_LE(many.Rects().size(), static_cast<size_t>(Damage::kMaxRects));
    for (const Rect& r : added) EXPECT_TRUE(Covered(r, many.Rects()));

    Damage none;
    none.Add({5, 5, 5, 9});
    EXPECT_TRUE(none.Empty());
}

class PresentTest : public ::testing::Test {
  protected:
    test::Harness h;
    test::NullHandler handler;
    std::unique_ptr<Window> main;
    std::unique_ptr<Window> dialog;

    void SetUp() override {
        main = test::ShownMainWindow(handler, 640, 480);
        TheWindowManager().PresentScreen();
    }
    Surface& MainSurface() { return *main->OwnSurface(); }
    const std::vector<Rect>& Presented() { return h.Backend().LastPresentedAreas(); }
    // What the backend shows is what the windows compose.
    void ExpectScreenShown() {
        Surface composed;
        TheWindowManager().ComposeScreen(composed);
        const Surface& shown = h.Backend().PresentedScreen();
        ASSERT_EQ(shown.Width(), composed.Width());
        ASSERT_EQ(shown.Height(), composed.Height());
        for (int y = 0; y < composed.Height(); ++y)
            for (int x = 0; x < composed.Width(); ++x)
                if (shown.Pixel(x, y) != composed.Pixel(x, y)) {
                    ADD_FAILURE() << "the screen shows " << std::hex << shown.Pixel(x, y) << " at "
                                  << std::dec << x << ", " << y << " instead of " << std::hex
                                  << composed.Pixel(x, y);
                    return;
                }
    }
};

TEST_F(PresentTest, TheFirstPresentIsTheWholeScreenAndLaterOnesOnlyWhatChanged) {
    EXPECT_TRUE(Covered({0, 0, 640, 460}, Presented()));
    ExpectScreenShown();

    int presents = h.Backend().PresentCount();
    TheWindowManager().PresentScreen();
    EXPECT_EQ(h.Backend().PresentCount(), presents);  // nothing changed, nothing presented

    DC dc(*main);
    dc.FillRect({10, 300, 60, 340}, Brush::Solid(RGB(255, 0, 0)));
    dc.MoveTo(500, 20);
    dc.LineTo(520, 40);
    dc.SetPixel(630, 450, RGB(0, 0, 255));
    TheWindowManager().PresentScreen();
    int64_t total = 0;
    for (const Rect& r : Presented()) total += Area(r);
    EXPECT_LE(total, 3 * (50 * 40 + 20 * 20 + 1));
    EXPECT_TRUE(Covered({10, 300, 60, 340}, Presented()));
    EXPECT_TRUE(Covered({500, 20, 520, 40}, Presented()));
    EXPECT_TRUE(Covered({630, 450, 631, 451}, Presented()));
    ExpectScreenShown();
}

TEST_F(PresentTest, ADialogShowsOverTheMainWindowAndHidesWhatIsDrawnUnderIt) {
    dialog = std::make_unique<Window>(&handler, nullptr, Rect{100, 50, 300, 250}, WS_POPUP);
    dialog->OwnSurface()->Fill(dialog->OwnSurface()->Bounds(), 0x00FF00);
    dialog->Show(true);
    TheWindowManager().PresentScreen();
    EXPECT_TRUE(Covered({100, 50, 300, 250}, Presented()));
    for (const Rect& r : Presented()) EXPECT_TRUE(Inside({100, 50, 300, 250}, r));
    ExpectScreenShown();

    // Under the dialog nothing shows; beside it, all of it.
    MainSurface().Fill({150, 100, 200, 150}, 0xFF0000);
    int presents = h.Backend().PresentCount();
    TheWindowManager().PresentScreen();
    EXPECT_EQ(h.Backend().PresentCount(), presents + 1);
    EXPECT_TRUE(Presented().empty() ||
                Inside({100, 50, 300, 250}, Presented()[0]));  // shown from the dialog
    MainSurface().Fill({250, 200, 350, 300}, 0x0000FF);
    TheWindowManager().PresentScreen();
    EXPECT_TRUE(Covered({300, 200, 350, 300}, Presented()));
    ExpectScreenShown();

    // The dialog moves and goes: where it was, the main window shows again.
    dialog->Move({400, 200, 600, 400});
    TheWindowManager().PresentScreen();
    EXPECT_TRUE(Covered({100, 50, 300, 250}, Presented()));
    EXPECT_TRUE(Covered({400, 200, 600, 400}, Presented()));
    ExpectScreenShown();
    dialog.reset();
    TheWindowManager().PresentScreen();
    EXPECT_TRUE(Covered({400, 200, 600, 400}, Presented()));
    ExpectScreenShown();
}

TEST_F(PresentTest, AnExposureShowsTheWholeScreenAgain) {
    Event expose;
    expose.type = EventType::Expose;
    h.Backend().Push(expose);
    TheWindowManager().PumpWaitingMessages();
    TheWindowManager().PresentScreen();
    EXPECT_TRUE(Covered({0, 0, 640, 460}, Presented()));
    ExpectScreenShown();
}
