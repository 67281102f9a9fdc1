// Reading device-independent bitmaps: a .bmp file (file header, then the info header), or the
// packed form a bitmap resource holds (the info header first, the pixels right after the
// palette). Uncompressed 1, 4, 8 and 24 bits per pixel, either row order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Surface.h"

namespace plat {

struct BmpImage {
    Surface surface;  // 0x00RRGGBB, top row first; perhaps still as its indices
    int bitsPerPixel = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB, empty for 24 bits
};

// The largest picture accepted, in pixels: more than any screen of the program, and small
// enough that a lying header cannot ask for an absurd allocation.
constexpr int64_t kMaxBmpPixels = int64_t{16} * 1024 * 1024;

// What becomes of a palette picture's pixels (1, 4 or 8 bits): decoded to 32 bits, or kept as
// the indices they are and looked up as they are drawn, in a copy of the picture's own or
// borrowed from the bytes given, which must then outlive every surface made of them.
enum class BmpIndices { Decode, Keep, Borrow };

// Never throws and never reads outside the bytes given; bad input gives the first thing wrong
// with it.
Result<BmpImage> DecodeBmp(std::span<const uint8_t> bytes, BmpIndices indices = BmpIndices::Decode);

}  // namespace plat
