// A test of the whole program, started and settled (the About box closed), with the display's
// place on the screen: the map's (x, y) is the screen's (x, top + y).
#pragma once

#include <gtest/gtest.h>

#include "context/TestDisplay.h"
#include "engine/Test.h"
#include "platform/core/System.h"
#include "tests/support/AppHarness.h"

namespace test {

class ProgramTest : public ::testing::Test {
protected:
    AppHarness h;
    int top = 0;

    void SetUp() override {
        h.StartAndSettle();
        top = cTest::Display->GetWindowRect().top;
    }
    // Whatever dialog is still open is closed, then the program.
    void TearDown() override {
        while (h.Running() && plat::System().ModalDepth() > 0) h.Key(plat::KeyEscape);
        if (h.Running()) h.ClickButton("exit");
    }
    // The colour at a point of the display.
    plat::COLORREF At(int x, int y) { return h.Pixel(x, top + y); }
    // The bitmap's pixels match the display with its top-left at (x, y).
    bool ShowsBitmap(const TBitmap& b, int x, int y) {
        const plat::Surface screen = h.Screen();  // one copy, not one per pixel
        for (int j = 0; j < b.Height(); ++j)
            for (int i = 0; i < b.Width(); ++i)
                if (screen.Pixel(x + i, top + y + j) != b.Surface().Pixel(i, j)) return false;
        return true;
    }
};

}  // namespace test
