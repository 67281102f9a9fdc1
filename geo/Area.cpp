#include "geo/Area.h"

bool cArea::HitTest(int16_t, int16_t) { return false; }
void cArea::DrawNormal() {}
void cArea::DrawHighlighted() {}
bool cArea::HasDetails() { return false; }
void cArea::ShowDetails() {}
