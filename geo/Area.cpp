#include "geo/Area.h"

#include "context/MapContext.h"
#include "geo/Line.h"

bool cArea::HitTest(int16_t, int16_t) {
    return false;
}
void cArea::DrawNormal() {}
void cArea::DrawHighlighted() {}
bool cArea::HasDetails() {
    return false;
}
void cArea::ShowDetails() {}
std::vector<TPoint> cArea::InsidePoints() {
    return {};
}

void DrawSpans(const std::vector<cLine>& spans, plat::COLORREF colour) {
    TDC& dc = *cMapContext::DC;
    plat::Pen old = dc.SelectPen(plat::Pen::Solid(colour));
    ForEachInDrawOrder(spans.size(), [&](size_t i) {
        dc.MoveTo(spans[i].left, spans[i].top);
        dc.LineTo(spans[i].right, spans[i].top);
    });
    dc.SelectPen(old);
}

std::string cArea::ShownName() {
    return GetName();
}
