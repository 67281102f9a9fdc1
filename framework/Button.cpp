#include "framework/Button.h"

#include "framework/Gadgets.h"
#include "platform/core/Backend.h"

namespace {
const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kWhite = plat::RGB(255, 255, 255);
const plat::COLORREF kFace = plat::RGB(192, 192, 192);
const plat::COLORREF kShadow = plat::RGB(128, 128, 128);
}  // namespace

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

const TFont& TControl::GetFont() const {
    if (font_) return *font_;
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

// The raised push button of the original platform: a black frame with its corners cut, a
// white light along the top and left, a grey shadow along the bottom and right; a default
// button has a second black frame; pressed, the light goes and the text moves by a pixel.
void TButton::Paint(TDC& dc, bool, TRect&) {
    TRect r = GetClientRect();
    int w = r.Width(), h = r.Height();
    if (w < 4 || h < 4) return;
    dc.FillRect(TRect(0, 0, w, h), TBrush(kFace));
    TPen black(kBlack), white(kWhite), shadow(kShadow);
    dc.SelectObject(black);
    dc.MoveTo(1, 0);
    dc.LineTo(w - 1, 0);
    dc.MoveTo(1, h - 1);
    dc.LineTo(w - 1, h - 1);
    dc.MoveTo(0, 1);
    dc.LineTo(0, h - 1);
    dc.MoveTo(w - 1, 1);
    dc.LineTo(w - 1, h - 1);
    int in = 1;
    if (isDefault_) {
        dc.MoveTo(1, 1);
        dc.LineTo(w - 1, 1);
        dc.MoveTo(1, h - 2);
        dc.LineTo(w - 1, h - 2);
        dc.MoveTo(1, 1);
        dc.LineTo(1, h - 1);
        dc.MoveTo(w - 2, 1);
        dc.LineTo(w - 2, h - 1);
        in = 2;
    }
    if (pressed_) {
        dc.SelectObject(shadow);
        dc.MoveTo(in, h - in - 1);
        dc.LineTo(in, in);
        dc.LineTo(w - in, in);
    } else {
        dc.SelectObject(white);
        dc.MoveTo(in, h - in - 1);
        dc.LineTo(in, in);
        dc.LineTo(w - in - 1, in);
        dc.MoveTo(in + 1, h - in - 2);
        dc.LineTo(in + 1, in + 1);
        dc.LineTo(w - in - 2, in + 1);
        dc.SelectObject(shadow);
        dc.MoveTo(w - in - 1, in);
        dc.LineTo(w - in - 1, h - in - 1);
        dc.LineTo(in - 1, h - in - 1);
        dc.MoveTo(w - in - 2, in + 1);
        dc.LineTo(w - in - 2, h - in - 2);
        dc.LineTo(in, h - in - 2);
    }
    dc.RestorePen();
    const TFont& font = GetFont();
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    TSize ext = dc.GetTextExtent(Title);
    int shift = pressed_ ? 1 : 0;
    dc.TextOut((w - ext.cx) / 2 + shift, (h - ext.cy) / 2 + shift, Title);
    dc.RestoreFont();
}

void TButton::EvLButtonDown(unsigned, const TPoint&) {
    SetCapture();
    tracking_ = true;
    pressed_ = true;
    Invalidate(false);
}

void TButton::EvMouseMove(unsigned, const TPoint& p) {
    if (!tracking_) return;
    bool inside = GetClientRect().Contains(p);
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
    bool clicked = pressed_ && GetClientRect().Contains(p);
    pressed_ = false;
    Invalidate(false);
    if (clicked) BNClicked();
}

void TButton::EvKeyDown(unsigned key) {
    if (key == plat::KeySpace || key == plat::KeyEnter) BNClicked();
}
