#include "geo/CityArea.h"

#include "context/MapContext.h"
#include "platform/text/Translate.h"

#include <algorithm>

namespace {

const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kWhite = plat::RGB(255, 255, 255);

// The width of the dot the label is set beside, and its height.
int DotWidth() {
    return cMapContext::BlueDotBitmap ? cMapContext::BlueDotBitmap->Width() : 0;
}
int DotHeight() {
    return cMapContext::BlueDotBitmap ? cMapContext::BlueDotBitmap->Height() : 0;
}

// A label's box stands this many columns apart from the dot, on either side, and as many rows
// over or under it, so that a star a pixel larger than the dot leaves its frame whole.
const int kGap = 2;

// a / b rounded down, for b > 0.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((b - 1 - a) / b);
}

// The margins that keep a pixel of white between `ink` (relative to the top-left of the cell of
// a text w by h) and the frame; a text without ink has the plain ones.
cCityArea::cMargins MarginsFor(const plat::Rect& ink, int w, int h) {
    cCityArea::cMargins m;
    if (ink.Empty()) return m;
    m.left = static_cast<int16_t>(std::max<int>(m.left, 1 - ink.left));
    m.right = static_cast<int16_t>(std::max<int>(m.right, ink.right + 1 - w));
    m.top = static_cast<int16_t>(std::max<int>(m.top, 1 - ink.top));
    m.bottom = static_cast<int16_t>(std::max<int>(m.bottom, ink.bottom + 1 - h));
    return m;
}

}  // namespace

cCityArea::cCityArea() {
    Layout();
}

std::string& cCityArea::GetName() {
    return City.Name;
}

std::string cCityArea::ShownName() {
    return plat::TrC("city", City.Name);
}

void cCityArea::Layout() {
    TextSize = {};
    plat::Rect ink;
    // Without the shared context (a reader working on its own) a name measures nothing.
    if (cMapContext::DC && cMapContext::LabelFont) {
        const plat::Font& font = cMapContext::LabelFont->Platform();
        const std::string name = ShownName();
        const plat::Size s = font.Extent(name);
        TextSize = {static_cast<int16_t>(s.cx), static_cast<int16_t>(s.cy)};
        ink = font.Ink(name);
    }
    const int x = Position.x, y = Position.y, d = DotWidth();
    const int w = TextSize.cx, h = TextSize.cy;
    Margins = MarginsFor(ink, w, h);
    // The name's width, the margins and the frame on both sides.
    const int box = w + Margins.left + Margins.right + 2;
    const int top = y - Margins.top, bottom = y + h + Margins.bottom;
    // LabelRect's right is the box's right edge, which the box leaves out as rectangles do.
    switch (Align) {
        case AlignAbove:
        case AlignBelow: {
            // Centred over the dot's columns, shifted along as far as they stay under the box.
            int left = x + FloorDiv(d - box, 2);
            if (box > d) left = std::clamp(left + Shift, x + d - box, x);
            // The frame's rows and the name's cell with its margins between them.
            const int rows = h + Margins.top + Margins.bottom + 2;
            const int frame =
                Align == AlignAbove ? y + 2 - kGap - rows : y + 2 + DotHeight() + kGap;
            LabelRect = {left, frame + 1, left + box, frame + rows - 1};
            const int dotBottom = y + 2 + DotHeight();  // the star's last row
            HitRect = {std::min<int>(left, x), Align == AlignAbove ? LabelRect.top : y + 2,
                       std::max<int>(LabelRect.right, x + d),
                       Align == AlignAbove ? dotBottom : LabelRect.bottom};
            break;
        }
        case AlignLeft:
            LabelRect = {x + d + kGap, top, x + d + kGap + box, bottom};
            HitRect = {x, top, LabelRect.right, bottom};
            break;
        case AlignBottom:
            HitRect = {x, y, x + w, y + h};
            LabelRect = HitRect;
            break;
        default:
            LabelRect = {x - kGap - box, top, x - kGap, bottom};
            HitRect = {LabelRect.left, top, x + d, bottom};
            break;
    }
}

void cCityArea::SetPosition(const TPoint& position) {
    Position = position;
    Layout();
}

std::vector<TPoint> cCityArea::InsidePoints() {
    return {TPoint((HitRect.left + HitRect.right) / 2, (HitRect.top + HitRect.bottom) / 2),
            TPoint((LabelRect.left + LabelRect.right) / 2, (LabelRect.top + LabelRect.bottom) / 2)};
}

bool cCityArea::HitTest(int16_t x, int16_t y) {
    return HitRect.left <= x && x <= HitRect.right && HitRect.top <= y && y <= HitRect.bottom;
}

void cCityArea::Draw(plat::COLORREF text, plat::COLORREF background, const TBitmap* mark,
                     bool details) {
    TDC& dc = *cMapContext::DC;
    const int x = Position.x, y = Position.y, h = TextSize.cy;
    dc.SelectObject(*cMapContext::LabelFont);
    dc.SetTextAlign(Align == AlignRight    ? TA_RIGHT | TA_TOP
                    : Align == AlignBottom ? TA_LEFT | TA_BOTTOM
                                           : TA_LEFT | TA_TOP);
    dc.SetTextColor(text);
    dc.SetBkColor(background);
    dc.SetBkMode(OPAQUE);
    // The box leaves out its right and bottom edge, as rectangles do.
    if (Align == AlignBottom)
        dc.Rectangle(LabelRect.left - 1, y, LabelRect.right + 1, y + h);
    else
        dc.Rectangle(LabelRect.left, LabelRect.top - 1, LabelRect.right, LabelRect.bottom + 1);
    // The name stands inside the frame and its margins.
    const std::string name = ShownName();
    if (Align == AlignRight)
        dc.TextOut(LabelRect.right - 1 - Margins.right, y, name);
    else if (Align == AlignBottom)
        dc.TextOut(x, y + 1, name);
    else
        dc.TextOut(LabelRect.left + 1 + Margins.left, LabelRect.top + Margins.top, name);
    if (details && City.IsCapital()) mark = cMapContext::StarBitmap.get();
    if (mark) {
        TMemoryDC mem(dc);
        mem.SelectObject(*mark);
        dc.BitBlt(x, y + 2, mark->Width(), mark->Height(), mem, 0, 0);
    }
    dc.RestoreObjects();
}

void cCityArea::DrawNormal() {
    Draw(kBlack, kWhite, cMapContext::YellowDotBitmap.get(), false);
}

void cCityArea::DrawHighlighted() {
    Draw(kWhite, kBlack, cMapContext::LitMarkBitmap(), false);
}

void cCityArea::DrawInDetails() {
    Draw(kBlack, kWhite, cMapContext::YellowDotBitmap.get(), true);
}
