// The browser backend's arithmetic, apart from the browser so that it can be checked anywhere:
// the whole factor the canvas is shown at, page coordinates back to screen pixels, the key
// names of the page's keyboard events, the words for the screen as the page takes them, and
// the screen's pixels in the canvas's byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Spoken.h"

namespace plat::web {

// The canvas on the page: `scale` device pixels for every screen pixel, the largest whole
// factor that fits the window, and the size in CSS pixels that gives it. Where not even one
// device pixel a screen pixel fits (a phone, a small window), the screen is shown `smooth`:
// as large as fits, keeping its shape, scaled down smoothly, since no whole factor can be.
// A view with no room at all (not laid out yet) shows it at 1.
struct CanvasLayout {
    int scale = 1;
    bool smooth = false;
    double cssWidth = 0;
    double cssHeight = 0;
};
CanvasLayout LayoutCanvas(int width, int height, double viewCssWidth, double viewCssHeight,
                          double devicePixelRatio);

// A page coordinate (CSS pixels) to the screen pixel under it, given where the canvas starts and
// how wide it is shown: floor division, so a pointer left of or above the canvas is negative.
int ScreenFromPage(double page, double canvasStart, double canvasCssExtent, int screenExtent);

// The key a keyboard event's `key` names, as the platform's key codes: printable ASCII as its
// code (letters upper case), the named keys the program knows; 0 for anything else.
int KeyFromDom(std::string_view key);

// A wheel event's vertical delta (`deltaMode` 0 pixels, 1 lines, 2 pages, as the page gives
// them; positive towards the user) as whole notches, positive away from the user. What is
// left of a notch is kept in `carry` for the next event, so that a touchpad's small steps add up.
int WheelNotches(double deltaY, int deltaMode, double& carry);

// The words for the screen as the page reads them: {"live":..., "count":n, "windows":[{"title":
// ..., "dialog":b, "controls":[{"kind":"text"|"button"|"checkbox"|"slider", "text":...,
// "checked":b, "value":n, "min":n, "max":n, "x":n, "y":n}]}]}, texts in UTF-8, (x, y) a
// control's middle on the screen.
std::string SpokenJson(const SpokenScreen& screen);

// 0x00RRGGBB pixels to the canvas's R, G, B, A bytes (opaque), `count` of them.
void RgbaFromXrgb(const uint32_t* src, size_t count, uint8_t* dst);

}  // namespace plat::web
