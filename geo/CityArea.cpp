#include "geo/CityArea.h"

#include "context/MapContext.h"
#include "platform/text/Translate.h"

namespace {

const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kWhite = plat::RGB(255, 255, 255);

// The width of the dot the label is set beside.
int DotWidth() {
    return cMapContext::BlueDotBitmap ? cMapContext::BlueDotBitmap->Width() : 0;
}

// A label's box stands this many columns apart from the dot, on either side, so that a star a
// pixel wider than the dot leaves its frame whole.
const int kGap = 2;
// White between the name and the box's frame, so that no letter touches it.
const int kPad = 1;
// The box is the name's width, the padding and the frame on both sides.
int BoxWidth(int textWidth) {
    return textWidth + 2 * (kPad + 1);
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
    // Without the shared context (a reader working on its own) a name measures nothing.
    if (cMapContext::DC && cMapContext::LabelFont) {
        TDC& dc = *cMapContext::DC;
        plat::Font old = dc.Platform().SelectFont(cMapContext::LabelFont->Platform());
        TSize s = dc.GetTextExtent(ShownName());
        dc.Platform().SelectFont(old);
        TextSize = {static_cast<int16_t>(s.cx), static_cast<int16_t>(s.cy)};
    }
    const int x = Position.x, y = Position.y, d = DotWidth();
    const int w = TextSize.cx, h = TextSize.cy;
    // LabelRect's right is the box's right edge, which the box leaves out as rectangles do.
    switch (Align) {
        case AlignLeft:
            LabelRect = {x + d + kGap, y, x + d + kGap + BoxWidth(w), y + h};
            HitRect = {x, y, LabelRect.right, y + h};
            break;
        case AlignBottom:
            HitRect = {x, y, x + w, y + h};
            LabelRect = HitRect;
            break;
        default:
            LabelRect = {x - kGap - BoxWidth(w), y, x - kGap, y + h};
            HitRect = {LabelRect.left, y, x + d, y + h};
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
        dc.Rectangle(LabelRect.left, y - 1, LabelRect.right, y + h + 1);
    // The name stands inside the frame and its padding.
    const std::string name = ShownName();
    if (Align == AlignRight)
        dc.TextOut(LabelRect.right - 1 - kPad, y, name);
    else if (Align == AlignBottom)
        dc.TextOut(x, y + 1, name);
    else
        dc.TextOut(LabelRect.left + 1 + kPad, y, name);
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
