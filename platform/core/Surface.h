// A rectangle of 32-bit XRGB pixels: what a top-level window, a bitmap or the screen draws into,
// with the part of it that changed since it was last shown. A picture can stay as its palette
// indices until something writes to it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

// Where surfaces keep their pixels. A buffer as large as a window's comes straight from the
// system and goes straight back when the surface lets it go, so that a dialog closed or a
// picture dropped gives its memory back at once, whatever the allocator does with its heap.
namespace detail {
void* AllocatePixels(size_t bytes);
void FreePixels(void* p, size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreePixels(p, n * sizeof(T)); }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};
}  // namespace detail

// A picture's pixels kept as the indices of its palette (1, 4 or 8 bits a pixel), as a device-
// independent bitmap holds them: rows `stride` bytes apart, the bottom row first unless
// `topDown`. The bytes are the picture's own (`owned`) or lie where they are borrowed from, which
// outlives every surface made of them (the program's embedded resources).
struct IndexedPixels {
    int bits = 4;
    const uint8_t* rows = nullptr;
    size_t stride = 0;
    bool topDown = false;
    std::vector<uint32_t> palette;  // 0x00RRGGBB; an index beyond it is black
    std::vector<uint8_t> owned;
};

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0) { Resize(width, height, fill); }
    // A picture drawn from its indices: nothing is decoded until something writes to it or
    // asks for its rows as pixels (copies share the indices).
    Surface(int width, int height, IndexedPixels indexed);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    // Still drawn from its indices.
    bool IsIndexed() const { return indexed_ && pixels_.empty(); }

    void Resize(int width, int height, uint32_t fill = 0) {
        indexed_.reset();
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
        if (indexed_ && pixels_.empty()) Decode();
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    uint32_t* Data() {
        damage_.Add(Bounds());
        if (indexed_) MakeOwnPixels();
        return pixels_.data();
    }
    // Row y for a writer that marks what it writes itself, with MarkChanged, before or after.
    uint32_t* WritableRow(int y) {
        if (indexed_) MakeOwnPixels();
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    void MarkChanged(const Rect& r) { damage_.Add(r.Intersect(Bounds())); }
    const uint32_t* Data() const {
        if (indexed_ && pixels_.empty()) Decode();
        return pixels_.data();
    }
    // `count` pixels of row y from column x on, into `to`: what a copy from the surface reads,
    // looked up straight from the indices of a picture that has them.
    void ReadPixels(int x, int y, int count, uint32_t* to) const;

    // 0 outside the surface.
    uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        if (indexed_ && pixels_.empty()) return IndexedPixel(x, y);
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
    void ClearDirty() { damage_.Clear(); }

  private:
    uint32_t IndexedPixel(int x, int y) const;
    void ReadIndexed(int x, int y, int count, uint32_t* to) const;
    // The indices looked up into pixels, once; the indices stay for copies that share them.
    void Decode() const;
    // Pixels of the surface's own, to write to: the indices are let go.
    void MakeOwnPixels();

    int width_ = 0;
    int height_ = 0;
    // An indexed picture's pixels stay empty until they are needed.
    mutable std::vector<uint32_t, detail::PixelAllocator<uint32_t>> pixels_;
    std::shared_ptr<const IndexedPixels> indexed_;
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
