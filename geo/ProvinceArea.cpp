#include "geo/ProvinceArea.h"

#include "context/MapContext.h"
#include "geo/CityArea.h"
#include "geo/ZoomPicture.h"
#include "platform/text/Translate.h"

cProvinceArea::cProvinceArea() : CloseNotify(this, &cProvinceArea::CloseDetails) {
    Spans.reserve(51);
    Cities.reserve(6);
}

cProvinceArea::~cProvinceArea() {
    for (cCityArea* c : Cities) delete c;
    delete Picture;
}

bool cProvinceArea::HitTest(int16_t x, int16_t y) {
    return SpanHitTest(*this, x, y);
}

std::vector<TPoint> cProvinceArea::InsidePoints() {
    return SpanMiddles(*this);
}

void cProvinceArea::DrawNormal() {
    DrawSpans(Spans, Colour);
}

void cProvinceArea::DrawHighlighted() {
    DrawSpans(Spans, cMapContext::Highlight().Area);
}

bool cProvinceArea::HasDetails() {
    return true;
}

void cProvinceArea::AddSpan(const cLine& span) {
    ::AddSpan(*this, span);
}

cCityArea* cProvinceArea::GetCapital() {
    if (!Capital)
        for (cCityArea* c : Cities)
            if (c->City.IsCapital()) {
                Capital = c;
                break;
            }
    return Capital;
}

std::string& cCountryArea::GetName() {
    return Country.Name;
}

std::string cCountryArea::ShownName() {
    return plat::TrC("country", Country.Name);
}
