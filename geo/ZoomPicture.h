// A country's zoom picture: a packed RCDATA resource of the program's module, decoded straight
// onto a device context every time it is drawn.
//
// The resource starts with a 10-character header, width (3 digits), height (3 digits) and the
// total length L (4 digits, the header included), followed by L - 10 bytes of packed pixels:
// 2-bit codes read from the most significant bit down, 0, 1 or 2 for one pixel of black, light
// grey or green, 3 for a run (a 2-bit colour code, then an 8-bit count that may straddle a byte
// boundary). Pixels fill the picture bottom row first, each row left to right, and a run may
// carry on over several rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/Forward.h"

class cBitmap {
  public:
    // Remembers the module and the resource name; nothing is loaded yet.
    cBitmap(const TModule* module, const char* name);

    // Finds the resource and parses its header. A missing resource or a header that does not
    // hold up (not 10 digits, L below 10 or past the resource's end, a width or height of 0)
    // leaves the picture empty: width 0, and drawing paints nothing.
    void Load();

    // Width in pixels; loads first if needed.
    uint16_t Width();
    // Height in pixels; loads first if needed.
    uint16_t Height();

    // Paints the picture with its left column at x and its rows from y + 1 (top) to
    // y + height (bottom); loads first if needed. Nothing of the decoding survives the call.
    void Draw(TDC& dc, int x, int y);

    // Resource name, not owned: the owning country's picture name.
    const char* Name;
    // The module that holds the resource.
    const TModule* Module;
    // The resource's first byte once loaded; null until then.
    const uint8_t* Handle = nullptr;
    // The first packed byte, just after the header.
    const uint8_t* Data = nullptr;
    // Number of packed bytes, L - 10.
    uint16_t Length = 0;
    // From the header. (Named apart from the Width() that loads on demand.)
    uint16_t WidthPx = 0;
    uint16_t HeightPx = 0;
    // Bytes of the resource from Data on: the zero tail after the packed bytes included. A
    // count that straddles into the byte after the packed data reads it only within this span.
    size_t Available = 0;
};
