#include "context/Button.h"

cButton::cButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault)
    : TButton(parent, id, text, x, y, w, h, isDefault) {}

cButton::~cButton() {
    if (ownsNotify_) delete PressNotify;
}

void cButton::SetPressNotify(cNotifyPoint* point, bool owned) {
    PressNotify = point;
    ownsNotify_ = owned;
}

void cButton::BNClicked() {
    if (PressNotify) PressNotify->Notify();
}
