// A rectangle of 32-bit XRGB pixels: what a top-level window, a bitmap or the screen draws into.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace plat {

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0) { Resize(width, height, fill); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    void Resize(int width, int height, uint32_t fill = 0) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
        dirty_ = true;
    }

    // Writable access marks the surface as changed, so the screen is presented again.
    uint32_t* Row(int y) {
        dirty_ = true;
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    const uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    uint32_t* Data() {
        dirty_ = true;
        return pixels_.data();
    }
    const uint32_t* Data() const { return pixels_.data(); }

    // 0 outside the surface.
    uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                       static_cast<size_t>(x)];
    }
    void SetPixel(int x, int y, uint32_t value) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        Row(y)[x] = value;
    }
    void Fill(const Rect& r, uint32_t value) {
        Rect c = r.Intersect(Bounds());
        for (int y = c.top; y < c.bottom; ++y) {
            uint32_t* row = Row(y);
            for (int x = c.left; x < c.right; ++x) row[x] = value;
        }
    }

    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    bool dirty_ = true;
};

// Where a device context draws: a surface, the origin of its logical (0, 0) on that surface,
// and the clip rectangle in surface coordinates.
struct Canvas {
    Surface* surface = nullptr;
    Point origin;
    Rect clip;
};

// Something that can tell, at the moment of drawing, where it draws (a window that may have
// moved, a bitmap).
class DrawTarget {
  public:
    virtual ~DrawTarget() = default;
    virtual Canvas GetCanvas() = 0;
};

// The whole of a surface: for a top-level window's, its frame included.
class WholeSurface : public DrawTarget {
  public:
    explicit WholeSurface(Surface& surface) : surface_(surface) {}
    Canvas GetCanvas() override { return {&surface_, {0, 0}, surface_.Bounds()}; }

  private:
    Surface& surface_;
};

}  // namespace plat
