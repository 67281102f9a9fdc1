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

namespace {

constexpr int kSmallestPoints = 8;

// The text's extent in a font and the white its box keeps round the text's cell: a pixel on
// every side, and more where the ink reaches beyond the cell.
struct cFit {
    plat::Size size;
    int left = 1, top = 1, right = 1, bottom = 1;
    // The width the box holds inside its frame, less the plain pixel of white on either side.
    int Width() const { return size.cx + left + right - 2; }
};

cFit FitOf(const plat::Font& font, const std::string& text) {
    cFit f;
    f.size = font.Extent(text);
    const plat::Rect ink = font.Ink(text);
    if (ink.Empty()) return f;
    f.left = std::max(1, 1 - ink.left);
    f.top = std::max(1, 1 - ink.top);
    f.right = std::max(1, ink.right + 1 - f.size.cx);
    f.bottom = std::max(1, ink.bottom + 1 - f.size.cy);
    return f;
}

}  // namespace

void cLabelArea::Layout() {
    cFit fit;
    Points = 0;
    // Without the shared context the text measures nothing and the box is the 4-pixel margin.
    if (cMapContext::DC && cMapContext::LabelFont) {
        const plat::Font& label = cMapContext::LabelFont->Platform();
        fit = FitOf(label, Text);
        if (Room > 0 && fit.Width() > Room) {
            int points = label.Points();
            while (points > kSmallestPoints && FitOf(plat::Font(points), Text).Width() > Room)
                --points;
            Points = static_cast<int16_t>(points);
            fit = FitOf(plat::Font(points), Text);
        }
    }
    Inset = TPoint(1 + fit.left, 1 + fit.top);
    Box = {Position.x, Position.y, Position.x + fit.size.cx + fit.left + fit.right + 2,
           Position.y + fit.size.cy + fit.top + fit.bottom + 2};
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
    dc.TextOut(Position.x + Inset.x, Position.y + Inset.y, Text);
    dc.RestoreObjects();
}

void cLabelArea::DrawNormal() {
    Draw(plat::RGB(0, 0, 0), plat::RGB(255, 255, 255));
}

void cLabelArea::DrawHighlighted() {
    Draw(plat::RGB(255, 255, 255), plat::RGB(0, 0, 0));
}
