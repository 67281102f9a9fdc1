// Reading device-independent bitmaps: a .bmp file (file header, then the info header), or the
// packed form a bitmap resource holds (the info header first, the pixels right after the
// palette). Uncompressed 1, 4, 8 and 24 bits per pixel, either row order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Surface.h"

namespace plat {

struct BmpImage {
    bool ok = false;
    std::string error;  // why the bytes were refused, when !ok
    Surface surface;    // 0x00RRGGBB, top row first
    int bitsPerPixel = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB, empty for 24 bits

    explicit operator bool() const { return ok; }
};

// The largest picture accepted, in pixels: more than any screen of the program, and small
// enough that a lying header cannot ask for an absurd allocation.
constexpr int64_t kMaxBmpPixels = int64_t{16} * 1024 * 1024;

// Never throws and never reads outside the bytes given; bad input gives !ok and a message.
BmpImage DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace plat
