#include "platform/core/Surface.h"

namespace plat {

namespace {

int64_t Area(const Rect& r) {
    return r.Empty() ? 0 : int64_t{r.Width()} * r.Height();
}

bool Covers(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Two rectangles are worth one when the one holding both is not much more than the two: at
// most twice their areas, and a little more for small ones, which cost more as rectangles of
// their own than as pixels.
constexpr int64_t kSmallArea = 4096;
bool WorthMerging(const Rect& a, const Rect& b) {
    return Area(a.Union(b)) <= 2 * (Area(a) + Area(b)) + kSmallArea;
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
        int64_t growth = Area(e.Union(r)) - Area(e);
        if (best < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    if (best >= 0 && (count_ == kMaxRects || WorthMerging(rects_[static_cast<size_t>(best)], r))) {
        Rect& e = rects_[static_cast<size_t>(best)];
        e = e.Union(r);
        last_ = best;
        // The grown rectangle may now be worth one with another.
        for (int j = 0; j < count_;) {
            if (j != last_ &&
                WorthMerging(rects_[static_cast<size_t>(last_)], rects_[static_cast<size_t>(j)])) {
                Merge(last_, j);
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
    if (i == count_ - 1) i = j;
    --count_;
    last_ = i;
}

Rect Damage::Bounds() const {
    Rect b;
    for (const Rect& r : Rects()) b = b.Union(r);
    return b;
}

}  // namespace plat
