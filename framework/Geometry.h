// The framework's points, sizes and rectangles.
#pragma once

#include "platform/core/Types.h"

struct TPoint {
    int x = 0;
    int y = 0;
    TPoint() = default;
    TPoint(int x_, int y_) : x(x_), y(y_) {}
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    TSize() = default;
    TSize(int cx_, int cy_) : cx(cx_), cy(cy_) {}
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Contains left..right-1 and top..bottom-1.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    TRect() = default;
    TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    TRect(const TPoint& origin, const TSize& size)
        : left(origin.x), top(origin.y), right(origin.x + size.cx), bottom(origin.y + size.cy) {}
    // The platform's rectangle has the same meaning; the conversions are written out where
    // they happen.
    explicit TRect(const plat::Rect& r)
        : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    explicit operator plat::Rect() const { return {left, top, right, bottom}; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TSize Size() const { return {Width(), Height()}; }
    bool Contains(const TPoint& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Moves the rectangle itself.
    TRect& Offset(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    // A moved copy; the rectangle stays where it is.
    [[nodiscard]] TRect OffsetBy(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // Grows (or, with negative values, shrinks) every side.
    TRect& Inflate(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
        return *this;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};
