#include "geo/LabelArea.h"

#include <algorithm>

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

namespace {
constexpr int kSmallestPoints = 8;
}  // namespace

void cLabelArea::Layout() {
    plat::Size s;
    Points = 0;
    // Without the shared context the text measures nothing and the box is the 4-pixel margin.
    if (cMapContext::DC && cMapContext::LabelFont) {
        const plat::Font& label = cMapContext::LabelFont->Platform();
        s = label.Extent(Text);
        if (Room > 0 && s.cx > Room) {
            int points = label.Points();
            while (points > kSmallestPoints && plat::Font(points).Extent(Text).cx > Room) --points;
            Points = static_cast<int16_t>(points);
            s = plat::Font(points).Extent(Text);
        }
    }
    Box = {Position.x, Position.y, Position.x + s.cx + 4, Position.y + s.cy + 4};
}

TFont cLabelArea::TextFont() const {
    if (Points == 0 && cMapContext::LabelFont) return *cMapContext::LabelFont;
    return TFont(Points > 0 ? Points : kSmallestPoints);
}

void cLabelArea::SetRoom(int16_t room) {
    Room = room;
    Layout();
}

void cLabelArea::SetText(const std::string& text) {
    Text = text;
    Layout();
}

void cLabelArea::SetPosition(const TPoint& position) {
    Position = position;
    Layout();
}

std::vector<TPoint> cLabelArea::InsidePoints() {
    // Where its text begins: boxes of a column of choices stand one above the other.
    return {TPoint(std::min(Box.left + 4, Box.right), (Box.top + Box.bottom) / 2)};
}

bool cLabelArea::HitTest(int16_t x, int16_t y) {
    return Box.left <= x && x <= Box.right && Box.top <= y && y <= Box.bottom;
}

void cLabelArea::Draw(plat::COLORREF text, plat::COLORREF background) {
    TDC& dc = *cMapContext::DC;
    const TFont font = TextFont();
    dc.SelectObject(font);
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
