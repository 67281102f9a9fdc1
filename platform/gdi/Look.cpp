#include "platform/gdi/Look.h"

#include "platform/gdi/DC.h"

namespace plat {

namespace {

void Fill(DC& dc, const Rect& r, COLORREF colour) {
    dc.FillRect(r, Brush::Solid(colour));
}

}  // namespace

void DrawEdge(DC& dc, const Rect& r, COLORREF topLeft, COLORREF bottomRight) {
    Fill(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(dc, {r.right - 1, r.top, r.right, r.bottom - 1}, bottomRight);
}

void DrawRaised(DC& dc, const Rect& r) {
    DrawEdge(dc, r, look::kHighlight, look::kShadow);
}

void DrawSunken(DC& dc, const Rect& r) {
    DrawEdge(dc, r, look::kShadow, look::kHighlight);
}

void DrawSunkenField(DC& dc, const Rect& r, COLORREF ground) {
    Fill(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, ground);
    DrawSunken(dc, r);
    DrawEdge(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, look::kDarkShadow, ground);
}

void DrawTopLeft(DC& dc, const Rect& r, COLORREF colour) {
    Fill(dc, {r.left, r.top, r.right, r.top + 1}, colour);
    Fill(dc, {r.left, r.top, r.left + 1, r.bottom}, colour);
}

void DrawPressed(DC& dc, const Rect& r) {
    DrawTopLeft(dc, r, look::kShadow);
}

void DrawFrame(DC& dc, const Rect& r, COLORREF colour) {
    DrawTopLeft(dc, r, colour);
    Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
    Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, colour);
}

Rect DrawPushButton(DC& dc, const Rect& r, bool doubleFrame, bool pressed, int raisedRings) {
    Fill(dc, r, look::kFace);
    Fill(dc, {r.left + 1, r.top, r.right - 1, r.top + 1}, look::kFrame);
    Fill(dc, {r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, look::kFrame);
    Fill(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, look::kFrame);
    Fill(dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, look::kFrame);
    Rect inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (doubleFrame) {
        DrawFrame(dc, inside, look::kFrame);
        inside = {inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1};
    }
    if (pressed) {
        DrawPressed(dc, inside);
        return inside;
    }
    for (int i = 0; i < raisedRings; ++i)
        DrawRaised(dc, {inside.left + i, inside.top + i, inside.right - i, inside.bottom - i});
    return inside;
}

void DrawFramedButton(DC& dc, const Rect& r, bool pressed) {
    Fill(dc, r, look::kFace);
    DrawFrame(dc, r, look::kFrame);
    Rect inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (pressed)
        DrawPressed(dc, inside);
    else
        DrawRaised(dc, inside);
}

void DrawFocusRect(DC& dc, const Rect& r) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    auto invert = [&dc](int x, int y) {
        if ((x + y) % 2 != 0) return;
        COLORREF c = dc.GetPixel(x, y);
        if (c != CLR_INVALID) dc.SetPixel(x, y, c ^ 0x00FFFFFFu);
    };
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left) invert(r.right - 1, y);
    }
}

void DrawCaption(DC& dc, const Rect& bar, std::string_view title) {
    Fill(dc, {bar.left, bar.top, bar.right, bar.bottom - 1}, look::kCaption);
    Fill(dc, {bar.left, bar.bottom - 1, bar.right, bar.bottom}, look::kFrame);
    Font font = dc.SelectFont(Font());
    int mode = dc.SetBkMode(TRANSPARENT);
    COLORREF colour = dc.SetTextColor(look::kCaptionText);
    unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
    Rect text{bar.left, bar.top, bar.right, bar.bottom - 1};
    int height = dc.GetTextExtent(title).cy;
    dc.ExtTextOut((bar.left + bar.right) / 2, bar.top + (text.Height() - height) / 2, text, title);
    dc.SetTextAlign(align);
    dc.SetTextColor(colour);
    dc.SetBkMode(mode);
    dc.SelectFont(font);
}

}  // namespace plat
