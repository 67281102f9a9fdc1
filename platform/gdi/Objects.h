// The drawing objects a device context selects: pens, brushes and bitmaps (fonts are in
// platform/text). Pens and brushes are plain values; a bitmap is a handle to a shared surface,
// so copies draw into the same pixels.
#pragma once

#include <memory>

#include "platform/core/Surface.h"
#include "platform/core/Types.h"

namespace plat {

class Pen {
  public:
    // Black, solid, one pixel: what a device context starts with.
    Pen() = default;
    static Pen Solid(COLORREF colour, int width = 1) { return Pen(false, colour, width); }
    // Draws nothing: lines leave no trace and rectangles are only filled.
    static Pen Null() { return Pen(true, 0, 1); }

    bool IsNull() const { return null_; }
    COLORREF Colour() const { return colour_; }
    int Width() const { return width_; }
    friend bool operator==(const Pen&, const Pen&) = default;

  private:
    Pen(bool null, COLORREF colour, int width)
        : null_(null), colour_(colour), width_(width < 1 ? 1 : width) {}
    bool null_ = false;
    COLORREF colour_ = RGB(0, 0, 0);
    int width_ = 1;
};

class Brush {
  public:
    // White and solid: what a device context starts with.
    Brush() = default;
    static Brush Solid(COLORREF colour) { return Brush(false, colour); }
    // The hollow brush: rectangles are framed, not filled.
    static Brush Null() { return Brush(true, 0); }

    bool IsNull() const { return null_; }
    COLORREF Colour() const { return colour_; }
    friend bool operator==(const Brush&, const Brush&) = default;

  private:
    Brush(bool null, COLORREF colour) : null_(null), colour_(colour) {}
    bool null_ = false;
    COLORREF colour_ = RGB(255, 255, 255);
};

class Bitmap {
  public:
    // No pixels (0 x 0).
    Bitmap() : surface_(std::make_shared<Surface>()) {}
    Bitmap(int width, int height, COLORREF fill = RGB(0, 0, 0))
        : surface_(std::make_shared<Surface>(width, height, PixelFromColor(fill))) {}
    explicit Bitmap(Surface pixels) : surface_(std::make_shared<Surface>(std::move(pixels))) {}
    explicit Bitmap(std::shared_ptr<Surface> shared)
        : surface_(shared ? std::move(shared) : std::make_shared<Surface>()) {}
    // Copies share the pixels; there is no move, so a moved-from bitmap still has its surface.
    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;

    int Width() const { return surface_->Width(); }
    int Height() const { return surface_->Height(); }
    bool IsValid() const { return Width() > 0 && Height() > 0; }
    Surface& Pixels() { return *surface_; }
    const Surface& Pixels() const { return *surface_; }
    const std::shared_ptr<Surface>& Shared() const { return surface_; }

    // The same pixels, not equal pixels.
    friend bool operator==(const Bitmap& a, const Bitmap& b) { return a.surface_ == b.surface_; }

  private:
    std::shared_ptr<Surface> surface_;
};

}  // namespace plat
