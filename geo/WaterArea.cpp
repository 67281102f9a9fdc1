#include "geo/WaterArea.h"

#include "context/MapContext.h"
#include "platform/text/Translate.h"

cWaterArea::cWaterArea() {
    Spans.reserve(51);
}

bool cWaterArea::HitTest(int16_t x, int16_t y) {
    return SpanHitTest(*this, x, y);
}

std::vector<TPoint> cWaterArea::InsidePoints() {
    return SpanMiddles(*this);
}

void cWaterArea::DrawNormal() {
    DrawSpans(Spans, Colour);
}

void cWaterArea::DrawHighlighted() {
    DrawSpans(Spans, cMapContext::Highlight().Area);
}

std::string& cWaterArea::GetName() {
    return WaterBody.Name;
}

std::string cWaterArea::ShownName() {
    return plat::TrC("water", WaterBody.Name);
}

void cWaterArea::AddSpan(const cLine& span) {
    ::AddSpan(*this, span);
}
