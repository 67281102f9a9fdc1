// Integer scaling of the screen onto the desktop's pixels, with nearest sampling. Kept apart
// from the SDL code so the blit can be measured and checked without a display.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// Copy `width` × `height` pixels of `src` (rows `srcPitch` pixels apart) to `dst` (rows
// `dstPitchBytes` bytes apart), each source pixel becoming a `scale` × `scale` block. `orMask`
// is or-ed into every pixel (an opaque alpha for formats that have one).
void ScaleBlit(const uint32_t* src, size_t srcPitch, int width, int height, int scale,
               uint32_t* dst, size_t dstPitchBytes, uint32_t orMask = 0);

// The largest whole factor by which a `width` × `height` screen fits in `availWidth` ×
// `availHeight`; at least 1, so a screen larger than the desktop is still shown.
int ChooseScale(int width, int height, int availWidth, int availHeight);

// Desktop coordinates back to screen coordinates: floor division, so that a captured pointer
// left of the window stays negative.
inline int Unscale(int v, int scale) {
    return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

}  // namespace plat
