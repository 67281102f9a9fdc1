// A rectangle of 32-bit XRGB pixels: what a top-level window, a bitmap or the screen draws into,
// with the part of it that changed since it was last shown.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Types.h"

namespace plat {

// What changed on a surface (or the screen): at most kMaxRects rectangles that together hold
// every changed pixel. Rectangles close to each other are merged, so a few changes far apart
// stay a few small rectangles and many changes close together become one.
class Damage {
  public:
    static constexpr int kMaxRects = 8;

    void Add(const Rect& r);
    void Clear() { count_ = 0; }
    bool Empty() const { return count_ == 0; }
    std::span<const Rect> Rects() const { return {rects_.data(), static_cast<size_t>(count_)}; }
    Rect Bounds() const;

  private:
    // Merges rectangles i and j into i.
    void Merge(int i, int j);
    std::array<Rect, kMaxRects> rects_{};
    int count_ = 0;
    int last_ = 0;  // the rectangle that took the last addition: rows drawn one by one hit it
};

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
        pixels_.shrink_to_fit();
        damage_.Clear();
        damage_.Add(Bounds());
    }

    // Writable access marks what it hands out as changed, so that it is presented again: a
    // row, the whole surface.
    uint32_t* Row(int y) {
        damage_.Add({0, y, width_, y + 1});
        return WritableRow(y);
    }
    const uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    uint32_t* Data() {
        damage_.Add(Bounds());
        return pixels_.data();
    }
    // Row y for a writer that marks what it writes itself, with MarkChanged, before or after.
    uint32_t* WritableRow(int y) {
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    void MarkChanged(const Rect& r) { damage_.Add(r.Intersect(Bounds())); }
    const uint32_t* Data() const { return pixels_.data(); }

    // 0 outside the surface.
    uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                       static_cast<size_t>(x)];
    }
    void SetPixel(int x, int y, uint32_t value) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        damage_.Add({x, y, x + 1, y + 1});
        WritableRow(y)[x] = value;
    }
    void Fill(const Rect& r, uint32_t value) {
        Rect c = r.Intersect(Bounds());
        if (c.Empty()) return;
        damage_.Add(c);
        for (int y = c.top; y < c.bottom; ++y) {
            uint32_t* row = WritableRow(y);
            for (int x = c.left; x < c.right; ++x) row[x] = value;
        }
    }

    // What changed since the changes were last taken (ClearDirty): all of it when new.
    const Damage& Changed() const { return damage_; }
    bool Dirty() const { return !damage_.Empty(); }
    void ClearDirty() { damage_.Clear(); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    Damage damage_;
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
