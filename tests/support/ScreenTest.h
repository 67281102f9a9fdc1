// A fixture around a harness whose screen shows the display under a bar: the display's (x, y)
// is the screen's (x, top + y).
#pragma once

#include <gtest/gtest.h>

#include "context/TestDisplay.h"
#include "framework/Gdi.h"
#include "platform/core/WindowManager.h"

namespace test {

template <class H>
class ScreenTest : public ::testing::Test {
  protected:
    H h;
    int top = 0;

    // The display's top, once the display shows.
    void FindDisplay(const cTestDisplay& display) { top = display.GetWindowRect().top; }
    // Whatever dialog is still open is closed first.
    void CloseDialogs() {
        while (h.Running() && plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEscape);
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
