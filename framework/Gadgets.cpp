#include "framework/Gadgets.h"

#include <algorithm>

#include "platform/core/WindowManager.h"
#include "platform/gdi/Look.h"

namespace {
// Blank above and below a text in a bar.
constexpr int kTextMargin = 3;
}  // namespace

void TGadget::GetDesiredSize(TSize& size) {
    size = {0, 0};
}
void TGadget::Paint(TDC&) {}
void TGadget::Inserted() {}
void TGadget::Invalidate() {
    if (Window) Window->InvalidateRect(bounds_, true);
}

void TSeparatorGadget::GetDesiredSize(TSize& size) {
    size = {size_, 0};
}

void TTextGadget::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Invalidate();
}

void TTextGadget::GetDesiredSize(TSize& size) {
    int h = Window ? Window->GetFont().Height() : 0;
    size = {0, h + 2 * kTextMargin};
}

void TTextGadget::Paint(TDC& dc) {
    if (!Window) return;
    TRect b = GetBounds();
    dc.SelectObject(Window->GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(plat::look::kText);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    int y = b.top + (b.Height() - Window->GetFont().Height()) / 2;
    dc.ExtTextOutClipped(b.left + 4, y, b, text_);
    dc.RestoreFont();
}

TControlGadget::TControlGadget(TWindow& control, TBorderStyle border)
    : TGadget(control.GetId(), border), control_(control) {}

void TControlGadget::GetDesiredSize(TSize& size) {
    size = {control_.Attr.W, control_.Attr.H};
}

void TControlGadget::SetBounds(const TRect& bounds) {
    TGadget::SetBounds(bounds);
    control_.MoveWindow(bounds.left, bounds.top, control_.Attr.W, control_.Attr.H);
}

void TControlGadget::Inserted() {
    if (Window) control_.SetParent(Window);
    if (Window && Window->IsCreated() && !control_.IsCreated()) control_.Create();
}

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), font_(font ? font : new TGadgetWindowFont()) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    SetBkgndColor(plat::look::kFace);
}

TGadgetWindow::~TGadgetWindow() {
    for (TGadget* g : gadgets_) delete g;
}

void TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling) {
    auto at = gadgets_.end();
    if (sibling) {
        at = std::find(gadgets_.begin(), gadgets_.end(), sibling);
        if (at != gadgets_.end() && placement == After) ++at;
    } else if (placement == Before) {
        at = gadgets_.begin();
    }
    gadgets_.insert(at, &gadget);
    gadget.Window = this;
    gadget.Inserted();
    if (IsCreated()) LayoutSession();
}

int TGadgetWindow::DesiredHeight() const {
    int h = 0;
    for (TGadget* g : gadgets_) {
        TSize s;
        g->GetDesiredSize(s);
        h = std::max(h, s.cy);
    }
    return h;
}

// Left to right; the wide-as-possible gadget takes what the others leave.
void TGadgetWindow::LayoutSession() {
    TRect client = GetClientRect();
    int fixed = 0;
    for (TGadget* g : gadgets_) {
        if (g->WideAsPossible) continue;
        TSize s;
        g->GetDesiredSize(s);
        fixed += s.cx;
    }
    int x = 0;
    for (TGadget* g : gadgets_) {
        TSize s;
        g->GetDesiredSize(s);
        int w = g->WideAsPossible ? std::max(0, client.Width() - fixed) : s.cx;
        g->SetBounds(TRect(x, 0, x + w, client.Height()));
        x += w;
    }
    Invalidate(true);
}

void TGadgetWindow::SetupWindow() {
    TWindow::SetupWindow();
    LayoutSession();
}

void TGadgetWindow::EvSize(const TSize&) {
    LayoutSession();
}

void TGadgetWindow::Paint(TDC& dc, bool, TRect&) {
    for (TGadget* g : gadgets_) g->Paint(dc);
}

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned, TFont* font,
                       TModule* module)
    : TGadgetWindow(parent, Horizontal, font, module), message_(new TTextGadget(0, borderStyle)) {
    message_->WideAsPossible = true;
    Insert(*message_);
}

// What the bar says is the live text a screen reader reads out, once for each new text.
void TStatusBar::SetText(const char* text) {
    const std::string shown = text ? text : "";
    if (shown != message_->GetText()) plat::TheWindowManager().Announce(shown);
    message_->SetText(shown.c_str());
}

void TStatusBar::ShowPartOfText(const char* text) {
    message_->SetText(text ? text : "");
}
