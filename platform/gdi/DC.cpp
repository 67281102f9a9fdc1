#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace plat {

namespace {

// The clip rectangle of a canvas, kept inside its surface; empty without a surface.
Rect ClipOf(const Canvas& c) {
    return c.surface ? c.clip.Intersect(c.surface->Bounds()) : Rect{};
}

void Fill(Surface& s, const Rect& clip, const Rect& r, uint32_t pixel) {
    Rect f = r.Intersect(clip);
    if (f.Empty()) return;
    s.MarkChanged(f);
    for (int y = f.top; y < f.bottom; ++y) {
        uint32_t* row = s.WritableRow(y);
        std::fill(row + f.left, row + f.right, pixel);
    }
}

// A point of a line with a pen `w` pixels wide: a w x w square around it.
Rect Stamp(int x, int y, int w) {
    return {x - w / 2, y - w / 2, x - w / 2 + w, y - w / 2 + w};
}

}  // namespace

Pen DC::SelectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}
Brush DC::SelectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}
Font DC::SelectFont(const Font& font) {
    return std::exchange(font_, font);
}

Canvas DC::GetCanvas() const {
    Canvas c = target_->GetCanvas();
    if (clipped_) c.clip = c.clip.Intersect(clip_.OffsetBy(c.origin.x, c.origin.y));
    return c;
}

void DC::IntersectClipRect(const Rect& clip) {
    clip_ = clipped_ ? clip_.Intersect(clip) : clip;
    clipped_ = true;
}

void DC::RestoreObjects() {
    RestorePen();
    RestoreBrush();
    RestoreFont();
}

COLORREF DC::SetTextColor(COLORREF colour) {
    return std::exchange(textColour_, colour);
}
COLORREF DC::SetBkColor(COLORREF colour) {
    return std::exchange(bkColour_, colour);
}
int DC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return bkMode_;
    return std::exchange(bkMode_, mode);
}
unsigned DC::SetTextAlign(unsigned align) {
    return std::exchange(align_, align);
}

Point DC::MoveTo(int x, int y) {
    return std::exchange(position_, Point{x, y});
}

void DC::LineTo(int x, int y) {
    Point from = std::exchange(position_, Point{x, y});
    if (pen_.IsNull()) return;
    Canvas c = GetCanvas();
    Rect clip = ClipOf(c);
    if (clip.Empty()) return;
    Surface& s = *c.surface;
    uint32_t pixel = PixelFromColor(pen_.Colour());
    int w = pen_.Width();
    int x0 = from.x + c.origin.x, y0 = from.y + c.origin.y;
    int x1 = x + c.origin.x, y1 = y + c.origin.y;
    if (x0 == x1 && y0 == y1) return;

    // Horizontal and vertical lines are runs: the pixels from the start towards the end,
    // the end excluded.
    if (y0 == y1) {
        int a = x0 < x1 ? x0 : x1 + 1;
        int b = x0 < x1 ? x1 : x0 + 1;
        Fill(s, clip, {a - w / 2, y0 - w / 2, b - 1 - w / 2 + w, y0 - w / 2 + w}, pixel);
        return;
    }
    if (x0 == x1) {
        int a = y0 < y1 ? y0 : y1 + 1;
        int b = y0 < y1 ? y1 : y0 + 1;
        Fill(s, clip, {x0 - w / 2, a - w / 2, x0 - w / 2 + w, b - 1 - w / 2 + w}, pixel);
        return;
    }

    // Bresenham along the major axis; a half-way error stays on the row (or column) it is on.
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    bool xMajor = dx >= dy;
    int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    int err = 0;
    int px = x0, py = y0;
    if (w == 1)
        s.MarkChanged(
            Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1}
                .Intersect(clip));
    for (int i = 0; i < major; ++i) {
        if (w == 1) {
            if (clip.Contains({px, py})) s.WritableRow(py)[px] = pixel;
        } else {
            Fill(s, clip, Stamp(px, py, w), pixel);
        }
        err += 2 * minor;
        if (err > major) {
            err -= 2 * major;
            if (xMajor)
                py += sy;
            else
                px += sx;
        }
        if (xMajor)
            px += sx;
        else
            py += sy;
    }
}

COLORREF DC::SetPixel(int x, int y, COLORREF colour) {
    Canvas c = GetCanvas();
    Point p{x + c.origin.x, y + c.origin.y};
    if (!ClipOf(c).Contains(p)) return CLR_INVALID;
    c.surface->SetPixel(p.x, p.y, PixelFromColor(colour));
    return colour;
}

COLORREF DC::GetPixel(int x, int y) const {
    Canvas c = GetCanvas();
    Point p{x + c.origin.x, y + c.origin.y};
    if (!ClipOf(c).Contains(p)) return CLR_INVALID;
    return ColorFromPixel(c.surface->Pixel(p.x, p.y));
}

void DC::Rectangle(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    Canvas c = GetCanvas();
    Rect clip = ClipOf(c);
    if (clip.Empty()) return;
    Surface& s = *c.surface;
    Rect box = Rect{l, t, r, b}.OffsetBy(c.origin.x, c.origin.y);
    if (box.Empty()) return;
    if (pen_.IsNull()) {
        if (!brush_.IsNull())
            Fill(s, clip, {box.left, box.top, box.right - 1, box.bottom - 1},
                 PixelFromColor(brush_.Colour()));
        return;
    }
    // A wider pen grows the frame inwards.
    int w = pen_.Width();
    if (!brush_.IsNull())
        Fill(s, clip, {box.left + w, box.top + w, box.right - w, box.bottom - w},
             PixelFromColor(brush_.Colour()));
    Rect frameClip = clip.Intersect(box);
    uint32_t pixel = PixelFromColor(pen_.Colour());
    Fill(s, frameClip, {box.left, box.top, box.right, box.top + w}, pixel);
    Fill(s, frameClip, {box.left, box.bottom - w, box.right, box.bottom}, pixel);
    Fill(s, frameClip, {box.left, box.top, box.left + w, box.bottom}, pixel);
    Fill(s, frameClip, {box.right - w, box.top, box.right, box.bottom}, pixel);
}

void DC::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.IsNull()) return;
    Canvas c = GetCanvas();
    Rect clip = ClipOf(c);
    if (clip.Empty()) return;
    Fill(*c.surface, clip, rect.OffsetBy(c.origin.x, c.origin.y), PixelFromColor(brush.Colour()));
}

void DC::BitBlt(int x, int y, int w, int h, const DC& src, int sx, int sy) {
    if (w <= 0 || h <= 0) return;
    Canvas d = GetCanvas();
    Canvas sc = src.GetCanvas();
    Rect dclip = ClipOf(d), sclip = ClipOf(sc);
    if (dclip.Empty() || sclip.Empty()) return;
    int dx = x + d.origin.x, dy = y + d.origin.y;
    int ox = sx + sc.origin.x - dx, oy = sy + sc.origin.y - dy;  // source minus destination
    // The destination pixels that have both a place to go and a source to come from.
    Rect r = Rect{dx, dy, dx + w, dy + h}.Intersect(dclip).Intersect(sclip.OffsetBy(-ox, -oy));
    if (r.Empty()) return;
    const Surface& from = *sc.surface;
    Surface& to = *d.surface;
    size_t bytes = static_cast<size_t>(r.Width()) * sizeof(uint32_t);
    // Rows in the order that reads every source row before it is overwritten; memmove takes
    // care of overlap within a row.
    to.MarkChanged(r);
    if (d.surface != sc.surface) {
        // A picture kept as palette indices is looked up as it is copied.
        for (int row = r.top; row < r.bottom; ++row)
            from.ReadPixels(r.left + ox, row + oy, r.Width(), to.WritableRow(row) + r.left);
        return;
    }
    bool upwards = oy < 0;
    for (int i = 0; i < r.Height(); ++i) {
        int row = upwards ? r.bottom - 1 - i : r.top + i;
        std::memmove(to.WritableRow(row) + r.left, from.Row(row + oy) + r.left + ox, bytes);
    }
}

void DC::TextOut(int x, int y, std::string_view text) {
    Canvas c = GetCanvas();
    Text(c, ClipOf(c), x, y, text);
}

void DC::ExtTextOut(int x, int y, const Rect& clip, std::string_view text) {
    Canvas c = GetCanvas();
    Text(c, ClipOf(c).Intersect(clip.OffsetBy(c.origin.x, c.origin.y)), x, y, text);
}

void DC::Text(const Canvas& c, const Rect& clip, int x, int y, std::string_view text) {
    if (clip.Empty()) return;
    Size ext = font_.Extent(text);
    int left = x + c.origin.x, top = y + c.origin.y;
    switch (align_ & TA_CENTER) {
        case TA_RIGHT:
            left -= ext.cx;
            break;
        case TA_CENTER:
            left -= ext.cx / 2;
            break;
        default:
            break;
    }
    switch (align_ & TA_BASELINE) {
        case TA_BOTTOM:
            top -= ext.cy;
            break;
        case TA_BASELINE:
            top -= font_.Ascent();
            break;
        default:
            break;
    }
    if (bkMode_ == OPAQUE)
        Fill(*c.surface, clip, {left, top, left + ext.cx, top + ext.cy}, PixelFromColor(bkColour_));
    font_.Draw(*c.surface, clip, left, top, text, PixelFromColor(textColour_));
}

Bitmap MemoryDC::SelectBitmap(const Bitmap& bitmap) {
    return std::exchange(bitmap_, bitmap);
}

void MemoryDC::RestoreObjects() {
    DC::RestoreObjects();
    RestoreBitmap();
}

}  // namespace plat
