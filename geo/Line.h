// One span of an outline, and the hit test and drawing that countries and bodies of water
// share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Geometry.h"
#include "platform/core/Types.h"

// left = x-start, top = bottom = y, right = x-end. The pixel at x-start is the first interior
// pixel of the row, the one at x-end the border pixel after the last: the hit test counts
// x-end as inside, drawing stops before it, so redrawing never paints over the black border.
class cLine : public TRect {
  public:
    cLine() = default;
    cLine(int16_t xStart, int16_t y, int16_t xEnd) : TRect(xStart, y, xEnd, y) {}
};

// Outlines with a bounding box: fields Spans, MinX, MinY (smallest x-start and y), MaxX, MaxY
// (largest x-end and y), as countries and bodies of water have them.
template <class A>
void AddSpan(A& area, const cLine& span) {
    area.Spans.push_back(span);
    if (span.left < area.MinX) area.MinX = static_cast<int16_t>(span.left);
    if (span.top < area.MinY) area.MinY = static_cast<int16_t>(span.top);
    if (span.right > area.MaxX) area.MaxX = static_cast<int16_t>(span.right);
    if (span.top > area.MaxY) area.MaxY = static_cast<int16_t>(span.top);
}

// Inclusive and signed; the box rejects the point before any span is looked at.
template <class A>
bool SpanHitTest(const A& area, int16_t x, int16_t y) {
    if (x < area.MinX || x > area.MaxX || y < area.MinY || y > area.MaxY) return false;
    for (const cLine& s : area.Spans)
        if (s.top == y && s.left <= x && x <= s.right) return true;
    return false;
}

// The middles of the spans, nearest the middle of the bounding box first: points inside the
// outline, the likeliest to stand for it first.
template <class A>
std::vector<TPoint> SpanMiddles(const A& area) {
    std::vector<TPoint> points;
    points.reserve(area.Spans.size());
    for (const cLine& s : area.Spans) points.emplace_back((s.left + s.right) / 2, s.top);
    const int cx = (area.MinX + area.MaxX) / 2, cy = (area.MinY + area.MaxY) / 2;
    auto distance = [&](const TPoint& p) {
        return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](const TPoint& a, const TPoint& b) { return distance(a) < distance(b); });
    return points;
}

// The order spans are drawn in: 0, 2, 4, ..., then 1, 3, 5, ...
template <class Fn>
void ForEachInDrawOrder(size_t count, Fn fn) {
    for (size_t first : {size_t{0}, size_t{1}})
        for (size_t i = first; i < count; i += 2) fn(i);
}

// Each span from x-start to x-end - 1 in a one-pixel pen of the colour, on cMapContext::DC.
void DrawSpans(const std::vector<cLine>& spans, plat::COLORREF colour);
