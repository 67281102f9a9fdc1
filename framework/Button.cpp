#include "framework/Button.h"

#include "framework/Gadgets.h"
#include "platform/core/Backend.h"
#include "platform/gdi/Look.h"

namespace look = plat::look;

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module) {
    Attr.Id = id;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    Attr.Style = WS_CHILD | WS_VISIBLE;
}

bool TControl::ShowsFocus() const {
    return keyboardFocus_ || (HasFocus() && Parent && Parent->ShowsKeyboardCues());
}

void TControl::ShowKeyboardFocus(bool shown) {
    if (shown == keyboardFocus_) return;
    keyboardFocus_ = shown;
    Invalidate(false);
}

void TControl::EvSetFocus() {
    Invalidate(false);
    if (Parent) Parent->EvChildFocus(*this);
}

void TControl::EvKillFocus() {
    Invalidate(false);
}

void TControl::FocusOnPress() {
    if (Parent && Parent->ManagesFocus() && !HasFocus()) SetFocus();
}

const TFont& TControl::GetFont() const {
    if (font_) return *font_;
    // The cast also gives null for a null Parent, so a control without one falls through to the
    // shared font below, which is built on first use.
    if (auto* bar = dynamic_cast<TGadgetWindow*>(Parent)) return bar->GetFont();
    static const TGadgetWindowFont fallback(8);
    return fallback;
}

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), isDefault_(isDefault) {}

void TButton::SetText(const char* text) {
    Title = text ? text : "";
    Invalidate(true);
}

void TButton::BNClicked() {
    if (Parent) Parent->EvChildNotify(*this, BN_CLICKED);
}

void TButton::Click() {
    BNClicked();
}

bool TButton::ShowsAsDefault() const {
    if (!Parent || !Parent->ShowsKeyboardCues()) return isDefault_;
    if (HasFocus()) return true;
    // Another push button with the focus takes the default look from this one; focus on a check
    // box or slider leaves it here.
    for (TWindow* c : Parent->Children())
        if (c != this && c->HasFocus() && dynamic_cast<TButton*>(c)) return false;
    return isDefault_;
}

// The raised push button of the original platform: a frame with its corners cut, two rings
// of light along the top and left and of shadow along the bottom and right; a default button
// has a second frame; pressed, the shadow lines the top and left and the text moves by a pixel.
void TButton::Paint(TDC& dc, bool, TRect&) {
    TRect r = GetClientRect();
    int w = r.Width(), h = r.Height();
    if (w < 4 || h < 4) return;
    plat::DC& pdc = dc.Platform();
    const int in = plat::DrawPushButton(pdc, {0, 0, w, h}, ShowsAsDefault(), pressed_, 2).left;
    const TFont& font = GetFont();
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(look::kText);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    TSize ext = dc.GetTextExtent(Title);
    int shift = pressed_ ? 1 : 0;
    int tx = (w - ext.cx) / 2 + shift, ty = (h - ext.cy) / 2 + shift;
    dc.TextOut(tx, ty, Title);
    dc.RestoreFont();
    // Around the text, inside the bevel.
    if (ShowsFocus()) {
        plat::Rect inner{in + 2, in + 2, w - in - 2, h - in - 2};
        plat::Rect ring{tx - 3, ty - 1, tx + ext.cx + 3, ty + ext.cy + 1};
        plat::DrawFocusRect(pdc, ring.Intersect(inner));
    }
}

void TButton::EvLButtonDown(unsigned, const TPoint&) {
    FocusOnPress();
    SetCapture();
    tracking_ = true;
    pressed_ = true;
    Invalidate(false);
}

void TButton::EvMouseMove(unsigned, const TPoint& p) {
    if (!tracking_) return;
    bool inside = GetClientRect().Contains(p);
    // Repaint just when the pointer crosses the edge, not at every move of the drag.
    if (inside != pressed_) {
        pressed_ = inside;
        Invalidate(false);
    }
}

// The click comes last: it may close the window the button sits in.
void TButton::EvLButtonUp(unsigned, const TPoint& p) {
    if (!tracking_) return;
    tracking_ = false;
    ReleaseCapture();
    // pressed_ dates from the last move, so the release point is tested as well.
    bool clicked = pressed_ && GetClientRect().Contains(p);
    pressed_ = false;
    Invalidate(false);
    if (clicked) BNClicked();
}

void TButton::EvKeyDown(unsigned key) {
    // In a running TDialog, PreTranslateMessage takes Enter for the default button and lets Space
    // through to here.
    if (key == plat::KeySpace || key == plat::KeyEnter) BNClicked();
}
