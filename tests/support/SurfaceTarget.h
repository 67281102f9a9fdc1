// A surface with a movable origin and clip, standing in for a window in raster tests.
#pragma once

#include "platform/core/Surface.h"
#include "platform/core/Types.h"

namespace test {

struct SurfaceTarget : plat::DrawTarget {
    plat::Surface surface;
    plat::Point origin;
    plat::Rect clip;
    SurfaceTarget(int w, int h, plat::COLORREF fill)
        : surface(w, h, plat::PixelFromColor(fill)), clip(surface.Bounds()) {}
    plat::Canvas GetCanvas() override { return {&surface, origin, clip}; }
};

}  // namespace test
