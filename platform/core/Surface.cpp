/*
 * Keeps surface pixels and the record of what changed on them. A surface made from palette indices
 * holds no pixels at first: an indexed picture with an empty pixels_ is still undecoded,
 * ReadPixels looks colours up directly, and Decode fills pixels_ when rows are asked for.
 * MakeOwnPixels does the same before a write and then lets the shared indices go. Damage takes in
 * each changed rectangle by absorbing, merging or appending it, so that its fixed array is enough.
 */
#include "platform/core/Surface.h"

#include <cstring>
#include <new>

// Under AddressSanitizer every buffer stays the allocator's, so that it is watched.
#if defined(__SANITIZE_ADDRESS__)
#define TW_PIXELS_WATCHED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_PIXELS_WATCHED 1
#endif
#endif

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(TW_PIXELS_WATCHED)
#include <sys/mman.h>
#define TW_PIXELS_FROM_SYSTEM 1
#endif

namespace plat {

namespace detail {

#ifdef TW_PIXELS_FROM_SYSTEM
// From this size on, pixels are mapped from the system: 256 x 256 pixels and more.
constexpr size_t kSystemPixelsBytes = 256 * 1024;

void* AllocatePixels(size_t bytes) {
    // FreePixels makes the same size test to choose between the heap and munmap, so a buffer must
    // be freed with the byte count it was allocated with.
    if (bytes < kSystemPixelsBytes) return ::operator new(bytes);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not null; the vector that asks for the memory expects
    // an exception.
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void FreePixels(void* p, size_t bytes) {
    if (bytes < kSystemPixelsBytes)
        ::operator delete(p);
    else
        munmap(p, bytes);
}
#else
void* AllocatePixels(size_t bytes) {
    return ::operator new(bytes);
}
void FreePixels(void* p, size_t) {
    ::operator delete(p);
}
#endif

}  // namespace detail

namespace {

int64_t Area(const Rect& r) {
    return r.Empty() ? 0 : int64_t{r.Width()} * r.Height();
}

bool Covers(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Two rectangles are worth one when the one holding both is not much more than the two: an
// eighth more than their areas, and a little more, for small ones cost more as rectangles of
// their own than as pixels. Two neighbouring countries stay two.
constexpr int64_t kSlack = 1024;
// Two 100 x 100 rectangles side by side allow 20000 + 2500 + 1024 = 23524 pixels: with a gap of 10
// their union is 21000 and they merge, with a gap of 40 it is 24000 and they stay apart.
bool WorthMerging(const Rect& a, const Rect& b) {
    int64_t both = Area(a) + Area(b);
    return Area(a.Union(b)) <= both + both / 8 + kSlack;
}

}  // namespace

void Damage::Add(const Rect& r) {
    if (r.Empty()) return;
    if (count_ > 0 && Covers(rects_[static_cast<size_t>(last_)], r)) return;
    int best = -1;
    int64_t bestGrowth = 0;
    for (int i = 0; i < count_; ++i) {
        const Rect& e = rects_[static_cast<size_t>(i)];
        if (Covers(e, r)) {
            last_ = i;
            return;
        }
        // The cost of taking r into e, in pixels that e does not hold yet; the cheapest rectangle
        // is the candidate.
        int64_t growth = Area(e.Union(r)) - Area(e);
        if (best < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    // A full array merges even at a poor price: some unchanged pixels are presented, but no change
    // is lost.
    if (best >= 0 && (count_ == kMaxRects || WorthMerging(rects_[static_cast<size_t>(best)], r))) {
        Rect& e = rects_[static_cast<size_t>(best)];
        e = e.Union(r);
        last_ = best;
        // The grown rectangle may now be worth one with another.
        for (int j = 0; j < count_;) {
            if (j != last_ &&
                WorthMerging(rects_[static_cast<size_t>(last_)], rects_[static_cast<size_t>(j)])) {
                Merge(last_, j);
                // Rectangles passed over before may suit the larger one, so the search starts
                // again; each merge lowers count_, so it ends.
                j = 0;
            } else {
                ++j;
            }
        }
        return;
    }
    rects_[static_cast<size_t>(count_)] = r;
    last_ = count_++;
}

void Damage::Merge(int i, int j) {
    rects_[static_cast<size_t>(i)] =
        rects_[static_cast<size_t>(i)].Union(rects_[static_cast<size_t>(j)]);
    rects_[static_cast<size_t>(j)] = rects_[static_cast<size_t>(count_ - 1)];
    // The last rectangle has just moved into slot j. With four rectangles, merging 1 into 3 leaves
    // the union in slot 1.
    if (i == count_ - 1) i = j;
    --count_;
    last_ = i;
}

Surface::Surface(int width, int height, IndexedPixels indexed)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    auto shared = std::make_shared<IndexedPixels>(std::move(indexed));
    // Set once the bytes are in the shared object, which copies of the surface also hold, so the
    // pointer stays good for them all.
    if (!shared->owned.empty()) shared->rows = shared->owned.data();
    indexed_ = std::move(shared);
    damage_.Add(Bounds());
}

// Does no range check: x and y must lie on the surface, as Pixel makes sure first.
uint32_t Surface::IndexedPixel(int x, int y) const {
    const IndexedPixels& p = *indexed_;
    const uint8_t* row = p.rows + p.stride * static_cast<size_t>(p.topDown ? y : height_ - 1 - y);
    unsigned index;
    switch (p.bits) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            index = (row[x >> 3] >> (7 - (x & 7))) & 1u;
            break;
        case 4:
            index = (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
            break;
        default:
            index = row[x];
            break;
    }
    return index < p.palette.size() ? p.palette[index] : 0;
}

void Surface::ReadPixels(int x, int y, int count, uint32_t* to) const {
    if (indexed_ && pixels_.empty())
        ReadIndexed(x, y, count, to);
    else
        std::memcpy(to, Row(y) + x, static_cast<size_t>(count) * sizeof(uint32_t));
}

void Surface::ReadIndexed(int x, int y, int count, uint32_t* to) const {
    const IndexedPixels& p = *indexed_;
    // With 16 colours every 4-bit index is in the palette, so this path can skip the bounds check
    // that IndexedPixel makes.
    if (p.bits == 4 && p.palette.size() == 16) {
        const uint8_t* row =
            p.rows + p.stride * static_cast<size_t>(p.topDown ? y : height_ - 1 - y);
        int i = 0;
        // An odd start takes the low half of its byte, after which x + i is even and whole bytes
        // follow. From x = 3, four pixels are the low half of byte 1, both halves of byte 2 and
        // the high half of byte 3.
        if (x & 1) to[i++] = p.palette[row[x >> 1] & 0x0Fu];
        for (; i + 1 < count; i += 2) {
            uint8_t two = row[(x + i) >> 1];
            to[i] = p.palette[two >> 4];
            to[i + 1] = p.palette[two & 0x0Fu];
        }
        if (i < count) to[i] = p.palette[row[(x + i) >> 1] >> 4];
        return;
    }
    for (int i = 0; i < count; ++i) to[i] = IndexedPixel(x + i, y);
}

void Surface::Decode() const {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
        ReadIndexed(0, y, width_, pixels_.data() + static_cast<size_t>(y) * width_);
}

void Surface::MakeOwnPixels() {
    // Decoding reads the indices, so it has to come before they are let go.
    if (pixels_.empty()) Decode();
    indexed_.reset();
}

Rect Damage::Bounds() const {
    Rect b;
    for (const Rect& r : Rects()) b = b.Union(r);
    return b;
}

}  // namespace plat
