#include "geo/LabelArea.h"

#include "context/MapContext.h"

cLabelArea::cLabelArea(const std::string& text) : Text(text) {
    Layout();
}

cLabelArea::cLabelArea(const std::string& text, const TPoint& position)
    : Position(position), Text(text) {
    Layout();
}

std::string& cLabelArea::GetName() {
    return Text;
}

std::string cLabelArea::ShownName() {
    return Text;
}

void cLabelArea::Layout() {
    TSize s;
    // Without the shared context the text measures nothing and the box is the 4-pixel margin.
    if (cMapContext::DC && cMapContext::LabelFont) {
        TDC& dc = *cMapContext::DC;
        plat::Font old = dc.Platform().SelectFont(cMapContext::LabelFont->Platform());
        s = dc.GetTextExtent(Text);
        dc.Platform().SelectFont(old);
    }
    Box = {Position.x, Position.y, Position.x + s.cx + 4, Position.y + s.cy + 4};
}

void cLabelArea::SetText(const std::string& text) {
    Text = text;
    Layout();
}

void cLabelArea::SetPosition(const TPoint& position) {
    Position = position;
    Layout();
}

bool cLabelArea::HitTest(int16_t x, int16_t y) {
    return Box.left <= x && x <= Box.right && Box.top <= y && y <= Box.bottom;
}

void cLabelArea::Draw(plat::COLORREF text, plat::COLORREF background) {
    TDC& dc = *cMapContext::DC;
    dc.SelectObject(*cMapContext::LabelFont);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(text);
    dc.SetBkColor(background);
    dc.SetBkMode(OPAQUE);
    dc.Rectangle(Box);
    dc.TextOut(Position.x + 2, Position.y + 2, Text);
    dc.RestoreObjects();
}

void cLabelArea::DrawNormal() {
    Draw(plat::RGB(0, 0, 0), plat::RGB(255, 255, 255));
}

void cLabelArea::DrawHighlighted() {
    Draw(plat::RGB(255, 255, 255), plat::RGB(0, 0, 0));
}
