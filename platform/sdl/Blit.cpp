/*
 * Each source row is widened into one output row pixel by pixel, and that finished row is then
 * copied down to fill its block, so the mask and the widening are done once per source pixel.
 */
#include "platform/sdl/Blit.h"

#include <algorithm>
#include <cstring>

namespace plat {

void ScaleBlit(const uint32_t* src, size_t srcPitch, int width, int height, int scale,
               uint32_t* dst, size_t dstPitchBytes, uint32_t orMask) {
    if (width <= 0 || height <= 0 || scale <= 0) return;
    // Four bytes a pixel: 320 pixels at scale 3 make 3840. The pitch of dst must be at least this,
    // or neighbouring rows overlap.
    const size_t outRowBytes = static_cast<size_t>(width) * static_cast<size_t>(scale) * 4;
    auto* out = reinterpret_cast<unsigned char*>(dst);
    for (int y = 0; y < height; ++y) {
        // srcPitch counts pixels, while out steps in bytes.
        const uint32_t* s = src + static_cast<size_t>(y) * srcPitch;
        auto* first = reinterpret_cast<uint32_t*>(out);
        if (scale == 1 && orMask == 0) {
            std::memcpy(first, s, outRowBytes);
        } else if (scale == 1) {
            for (int x = 0; x < width; ++x) first[x] = s[x] | orMask;
        } else if (scale == 2) {
            for (int x = 0; x < width; ++x) {
                uint32_t v = s[x] | orMask;
                first[2 * x] = v;
                first[2 * x + 1] = v;
            }
        } else if (scale == 3) {
            for (int x = 0; x < width; ++x) {
                uint32_t v = s[x] | orMask;
                first[3 * x] = v;
                first[3 * x + 1] = v;
                first[3 * x + 2] = v;
            }
        } else {
            uint32_t* d = first;
            for (int x = 0; x < width; ++x, d += scale) std::fill_n(d, scale, s[x] | orMask);
        }
        // The other rows of the block are copies of the first.
        for (int k = 1; k < scale; ++k)
            std::memcpy(out + static_cast<size_t>(k) * dstPitchBytes, first, outRowBytes);
        out += static_cast<size_t>(scale) * dstPitchBytes;
    }
}

int ChooseScale(int width, int height, int availWidth, int availHeight) {
    if (width <= 0 || height <= 0) return 1;
    // The tighter side decides: 320 × 240 in 1904 × 1032 gives min(5, 4) = 4. Zero or negative
    // room ends up as 1 below.
    int scale = std::min(availWidth / width, availHeight / height);
    return std::max(scale, 1);
}

}  // namespace plat
