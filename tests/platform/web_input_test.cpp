// The browser backend's arithmetic: the whole factor the canvas is shown at for a window and a
// device pixel ratio, page coordinates back to screen pixels, key names, and the byte order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/web/WebInput.h"

using namespace plat;
using namespace plat::web;

TEST(WebLayout, TheLargestWholeFactorInDevicePixelsThatFits) {
    struct Case {
        double viewW, viewH, dpr;
        int scale;
        double cssW, cssH;
    };
    const Case cases[] = {
        {640, 466, 1, 1, 640, 466},           // exactly the screen's size
        {1300, 940, 1, 2, 1280, 932},         // twice fits both ways
        {1300, 931, 1, 1, 640, 466},          // the height decides
        {640, 466, 2, 2, 640, 466},           // a high-density screen: 2 device pixels each
        {1280, 932, 2, 4, 1280, 932},         //
        {1024, 745.6, 1.25, 2, 1024, 745.6},  // 1.25: 2 device pixels is 1.6 CSS pixels
        {1023, 745.6, 1.25, 1, 512, 372.8},  {0, 0, 1, 1, 640, 466},  // no room at all
        {1300, 940, 0, 2, 1280, 932},  // a ratio that makes no sense counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewW << "x" << c.viewH << " @" << c.dpr);
        CanvasLayout l = LayoutCanvas(640, 466, c.viewW, c.viewH, c.dpr);
        EXPECT_EQ(l.scale, c.scale);
        EXPECT_DOUBLE_EQ(l.cssWidth, c.cssW);
        EXPECT_DOUBLE_EQ(l.cssHeight, c.cssH);
        // Every screen pixel is a whole block of device pixels.
        const double dpr = c.dpr > 0 ? c.dpr : 1;
        EXPECT_DOUBLE_EQ(l.cssWidth * dpr / 640, l.scale);
    }
    EXPECT_EQ(LayoutCanvas(0, 466, 1000, 1000, 1).scale, 1);
}

TEST(WebLayout, BelowOneDevicePixelTheScreenShrinksSmoothlyToFitKeepingItsShape) {
    struct Case {
        double viewW, viewH, dpr;
        bool smooth;
        double cssW, cssH;
    };
    const Case cases[] = {
        {639, 900, 1, true, 639, 639 * 466 / 640.0},  // a pixel too narrow
        {360, 640, 1, true, 360, 262.125},            // a phone upright
        {640, 360, 1, true, 360 * 640 / 466.0, 360},  // ... and turned: the height decides
        {500, 380, 1, true, 500, 364.0625},           //
        {320, 480, 3, false, 640 / 3.0, 466 / 3.0},   // 3 device pixels a CSS pixel: 1 fits
        {500, 380, 2, false, 320, 233},               // a whole device pixel each still fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewW << "x" << c.viewH << " @" << c.dpr);
        CanvasLayout l = LayoutCanvas(640, 466, c.viewW, c.viewH, c.dpr);
        EXPECT_EQ(l.smooth, c.smooth);
        EXPECT_DOUBLE_EQ(l.cssWidth, c.cssW);
        EXPECT_DOUBLE_EQ(l.cssHeight, c.cssH);
        EXPECT_LE(l.cssWidth, c.viewW);
        EXPECT_LE(l.cssHeight, c.viewH);
        // A point on the shrunk canvas maps back to the pixel under it: the last one is the
        // screen's last, and the middle of each pixel is that pixel.
        EXPECT_EQ(ScreenFromPage(l.cssWidth - 1e-6, 0, l.cssWidth, 640), 639);
        for (int x : {0, 1, 200, 639})
            EXPECT_EQ(ScreenFromPage((x + 0.5) * l.cssWidth / 640, 0, l.cssWidth, 640), x);
    }
}

TEST(WebPointer, PagePointsFallOnTheScreenPixelUnderThem) {
    struct Case {
        double page, start, extent;
        int screen;
    };
    const Case cases[] = {
        {100, 100, 1280, 0},       // the canvas's first pixel
        {101.9, 100, 1280, 0},     // still inside the first 2 × 2 block
        {102, 100, 1280, 1},       //
        {1379.9, 100, 1280, 639},  // the last
        {1380, 100, 1280, 640},    // just past the right edge
        {99, 100, 1280, -1},       // left of the canvas: negative, not 0
        {50, 100, 1280, -25},      //
        {10, 0, 0, 0},             // a canvas not laid out yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(ScreenFromPage(c.page, c.start, c.extent, 640), c.screen);
    }
}

TEST(WebKeys, TheNamesThePageGivesAsThePlatformsKeys) {
    struct Case {
        const char* key;
        int code;
    };
    const Case cases[] = {
        {"Escape", KeyEscape},
        {"Enter", KeyEnter},
        {"Tab", KeyTab},
        {"Backspace", KeyBackspace},
        {" ", KeySpace},
        {"ArrowLeft", KeyLeft},
        {"ArrowDown", KeyDown},
        {"Home", KeyHome},
        {"PageDown", KeyPageDown},
        {"F1", KeyF1},
        {"a", 'A'},
        {"Z", 'Z'},
        {"7", '7'},
        {"?", '?'},
        {"Shift", 0},
        {"Dead", 0},
        {"F2", 0},
        {"\xc3\xa9", 0},  // é: no key of ours
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyFromDom(c.key), c.code);
    }
}

TEST(WebPixels, ScreenPixelsBecomeOpaqueRgbaBytes) {
    const std::vector<uint32_t> src = {0x00112233, 0x00FF0080, 0xAB000000};
    std::vector<uint8_t> dst(src.size() * 4, 7);
    RgbaFromXrgb(src.data(), src.size(), dst.data());
    // The unused top byte never leaks into the alpha.
    EXPECT_EQ(dst, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x00, 0x00,
                                         0x00, 0xFF}));
}

TEST(WebWheel, DeltasBecomeWholeNotchesAwayFromTheUser) {
    struct Case {
        double deltaY;
        int mode;
        int notches;
    };
    const Case cases[] = {
        {-100, 0, 1},  // one notch away from the user (the page would scroll up)
        {100, 0, -1}, {300, 0, -3}, {-3, 1, 1},  // Firefox counts lines
        {6, 1, -2},   {1, 2, -1},                // a page
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deltaY << " mode " << c.mode);
        double carry = 0;
        EXPECT_EQ(WheelNotches(c.deltaY, c.mode, carry), c.notches);
        EXPECT_DOUBLE_EQ(carry, 0);
    }
    // A touchpad's small steps add up to a notch, and what is left of one is kept.
    double carry = 0;
    int total = 0;
    for (int i = 0; i < 7; ++i) total += WheelNotches(-30, 0, carry);
    EXPECT_EQ(total, 2);
    EXPECT_NEAR(carry, 0.1, 1e-9);
    // Turning back uses up the part notch first.
    EXPECT_EQ(WheelNotches(10, 0, carry), 0);
    EXPECT_NEAR(carry, 0, 1e-9);
}

TEST(WebSpoken, TheWordsForTheScreenAsThePageReadsThem) {
    SpokenScreen screen;
    screen.live = "Caf\xc3\xa9 \"Zur\" \\ 1\n2";  // UTF-8, a quote, a backslash, a newline
    screen.liveCount = 3;
    SpokenWindow dialog;
    dialog.title = "Score";
    dialog.dialog = true;
    SpokenControl slider;
    slider.kind = SpokenControl::Kind::Slider;
    slider.value = 25;
    slider.min = 1;
    slider.max = 183;
    slider.rect = {10, 20, 30, 41};
    dialog.controls = {slider};
    screen.windows = {SpokenWindow{}, dialog};
    EXPECT_EQ(SpokenJson(screen),
              "{\"live\":\"Caf\xc3\xa9 \\\"Zur\\\" \\\\ 1\\u000a2\",\"count\":3,\"windows\":["
              "{\"title\":\"\",\"dialog\":false,\"controls\":[]},"
              "{\"title\":\"Score\",\"dialog\":true,\"controls\":[{\"kind\":\"slider\",\"text\":"
              "\"\",\"checked\":false,\"value\":25,\"min\":1,\"max\":183,\"x\":20,\"y\":30}]}]}");
}
