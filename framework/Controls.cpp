#include "framework/Controls.h"

#include <algorithm>

#include "framework/DialogTemplate.h"
#include "platform/core/Backend.h"
#include "platform/gdi/Look.h"

namespace look = plat::look;

namespace {
void VLine(TDC& dc, int x, int y0, int y1) {
    dc.MoveTo(x, y0);
    dc.LineTo(x, y1);
}
}  // namespace

// --- TStatic ---

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 unsigned textLimit, TModule* module)
    : TBoundControl(parent, id, text, x, y, w, h, module), textLimit_(textLimit) {}

TStatic::TStatic(TWindow* parent, int resId, unsigned textLimit, TModule* module)
    : TBoundControl(parent, resId, module), textLimit_(textLimit) {}

void TStatic::SetText(const char* text) {
    Title = text ? text : "";
    if (textLimit_ > 0 && Title.size() >= textLimit_) Title.resize(textLimit_ - 1);
    Invalidate(true);
}

void TStatic::Paint(TDC& dc, bool, TRect&) {
    TRect r = GetClientRect();
    dc.FillRect(r, TBrush(look::kFace));
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(look::kText);
    uint32_t align = Attr.Style & res::kSsAlignMask;
    if (align == SS_RIGHT) {
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(r.Width(), 0, Title);
    } else if (align == SS_CENTER) {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut(r.Width() / 2, 0, Title);
    } else {
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(0, 0, Title);
    }
    dc.RestoreFont();
}

int TStatic::NeededWidth() const {
    return GetFont().Platform().Extent(Title).cx;
}

// --- TCheckBox ---

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                     TModule* module)
    : TBoundControl(parent, id, title, x, y, w, h, module) {
    Attr.Style |= res::kBsAutoCheckBox;
}

TCheckBox::TCheckBox(TWindow* parent, int resId, TModule* module)
    : TBoundControl(parent, resId, module) {}

void TCheckBox::SetCheck(unsigned check) {
    unsigned c = check == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED;
    if (c == check_) return;
    check_ = c;
    Invalidate(false);
}

void TCheckBox::Click() {
    if ((Attr.Style & res::kBsTypeMask) == res::kBsAutoCheckBox) Toggle();
    if (Parent) Parent->EvChildNotify(*this, BN_CLICKED);
}

namespace {
// The box's side in a check box of that height: 12 pixels, or the height when less.
int BoxSide(int h) {
    return std::min(12, std::max(h, 0));
}
}  // namespace

int TCheckBox::NeededWidth() const {
    return BoxSide(Attr.H) + 4 + GetFont().Platform().Extent(Title).cx + 2;
}

TRect TCheckBox::BoxRect() const {
    int h = GetClientRect().Height();
    int side = BoxSide(h);
    int top = (h - side) / 2;
    return TRect(0, top, side, top + side);
}

// A sunken white box with a black check mark; the text to its right.
void TCheckBox::Paint(TDC& dc, bool, TRect&) {
    TRect r = GetClientRect();
    dc.FillRect(r, TBrush(look::kFace));
    TRect box = BoxRect();
    if (box.Width() >= 4) {
        plat::DrawSunkenField(dc.Platform(), plat::Rect(box));
        if (check_ == BF_CHECKED) {
            // A tick: down from the left, then up to the right.
            TPen mark(look::kText);
            dc.SelectObject(mark);
            int x = box.left + 3, y = box.top + box.Height() / 2 - 1;
            for (int i = 0; i < 3; ++i) VLine(dc, x + i, y + i, y + i + 3);
            for (int i = 0; i < 4 && x + 3 + i < box.right - 2; ++i)
                VLine(dc, x + 3 + i, y + 1 - i, y + 4 - i);
            dc.RestorePen();
        }
    }
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(look::kText);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    TSize ext = dc.GetTextExtent(Title);
    int tx = box.right + 4, ty = (r.Height() - ext.cy) / 2;
    dc.TextOut(tx, ty, Title);
    dc.RestoreFont();
    // Around the text.
    if (ShowsFocus()) {
        plat::Rect ring{tx - 2, ty - 1, tx + ext.cx + 2, ty + ext.cy + 1};
        plat::DrawFocusRect(dc.Platform(), ring.Intersect(plat::Rect(r)));
    }
}

void TCheckBox::EvLButtonDown(unsigned, const TPoint&) {
    FocusOnPress();
    SetCapture();
    tracking_ = true;
}

// The click counts when the button is released over the control.
void TCheckBox::EvLButtonUp(unsigned, const TPoint& p) {
    if (!tracking_) return;
    tracking_ = false;
    ReleaseCapture();
    if (GetClientRect().Contains(p)) Click();
}

void TCheckBox::EvKeyDown(unsigned key) {
    if (key == plat::KeySpace) Click();
}

// --- THSlider ---

THSlider::THSlider(TWindow* parent, int id, int x, int y, int w, int h, unsigned, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {}

void THSlider::SetRange(int minValue, int maxValue) {
    min_ = minValue;
    max_ = std::max(minValue, maxValue);
    pos_ = std::clamp(pos_, min_, max_);
    Invalidate(false);
}

void THSlider::SetPosition(int pos) {
    int p = std::clamp(pos, min_, max_);
    if (p == pos_) return;
    pos_ = p;
    Invalidate(false);
}

void THSlider::SetRuler(int ticGap, bool snap) {
    ticGap_ = ticGap;
    snap_ = snap;
    Invalidate(false);
}

// The thumb's centre travels between half a thumb from each end.
int THSlider::XOf(int value) const {
    int w = GetClientRect().Width();
    int travel = std::max(w - kThumbWidth, 1);
    if (max_ == min_) return kThumbWidth / 2;
    return kThumbWidth / 2 +
           static_cast<int>(static_cast<long long>(value - min_) * travel / (max_ - min_));
}

int THSlider::ValueAt(int x) const {
    int w = GetClientRect().Width();
    int travel = std::max(w - kThumbWidth, 1);
    int offset = std::clamp(x - kThumbWidth / 2, 0, travel);
    // Rounded to the nearest value.
    long long span = max_ - min_;
    return min_ + static_cast<int>((offset * span + travel / 2) / travel);
}

int THSlider::Snapped(int value) const {
    if (!snap_ || ticGap_ <= 0) return value;
    int from = value - min_;
    int t = (from + ticGap_ / 2) / ticGap_ * ticGap_ + min_;
    return std::clamp(t, min_, max_);
}

TRect THSlider::ThumbRect() const {
    int h = GetClientRect().Height();
    int cx = XOf(pos_);
    return TRect(cx - kThumbWidth / 2, 0, cx - kThumbWidth / 2 + kThumbWidth, std::max(h - 6, 8));
}

void THSlider::MoveTo(int value, unsigned code) {
    int v = std::clamp(Snapped(value), min_, max_);
    if (v != pos_) {
        pos_ = v;
        Invalidate(false);
    }
    if (Parent) Parent->EvChildNotify(*this, code);
}

// A sunken groove across the middle, ticks below it, the raised thumb over it.
void THSlider::Paint(TDC& dc, bool, TRect&) {
    TRect r = GetClientRect();
    int w = r.Width(), h = r.Height();
    plat::DC& pdc = dc.Platform();
    dc.FillRect(r, TBrush(look::kFace));
    TRect thumb = ThumbRect();
    int grooveY = thumb.Height() / 2 - 2;
    // The groove: a sunken edge with the dark shadow along its top.
    const int k = kThumbWidth / 2;
    plat::DrawSunken(pdc, {k, grooveY, w - k + 1, grooveY + 5});
    dc.FillRect(TRect(k + 1, grooveY + 1, w - k - 1, grooveY + 2), TBrush(look::kDarkShadow));
    // Ticks every gap, and one at the maximum.
    TPen black(look::kText);
    dc.SelectObject(black);
    if (ticGap_ > 0 && max_ > min_) {
        for (int v = min_; v < max_; v += ticGap_) VLine(dc, XOf(v), h - 5, h);
    }
    VLine(dc, XOf(max_), h - 5, h);
    dc.FillRect(thumb, TBrush(look::kFace));
    TPen frame(look::kFrame);
    dc.SelectObject(frame);
    dc.Rectangle(thumb.left, thumb.top, thumb.right, thumb.bottom);
    plat::DrawRaised(pdc, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1});
    dc.RestorePen();
    dc.RestoreBrush();
    // Around the whole control.
    if (ShowsFocus()) plat::DrawFocusRect(pdc, plat::Rect(r));
}

int THSlider::PageSize() const {
    return std::max((max_ - min_) / 10, 1);
}

void THSlider::EvLButtonDown(unsigned, const TPoint& p) {
    FocusOnPress();
    TRect thumb = ThumbRect();
    if (p.x >= thumb.left && p.x < thumb.right) {
        SetCapture();
        dragging_ = true;
        dragOffset_ = p.x - XOf(pos_);
        return;
    }
    if (p.x < thumb.left)
        MoveTo(pos_ - PageSize(), SB_PAGEUP);
    else
        MoveTo(pos_ + PageSize(), SB_PAGEDOWN);
}

void THSlider::EvMouseMove(unsigned, const TPoint& p) {
    if (!dragging_) return;
    MoveTo(ValueAt(p.x - dragOffset_), SB_THUMBTRACK);
}

void THSlider::EvLButtonUp(unsigned, const TPoint& p) {
    if (!dragging_) return;
    dragging_ = false;
    ReleaseCapture();
    MoveTo(ValueAt(p.x - dragOffset_), SB_THUMBPOSITION);
    if (Parent) Parent->EvChildNotify(*this, SB_ENDSCROLL);
}

void THSlider::EvKeyDown(unsigned key) {
    switch (key) {
        case plat::KeyLeft:
        case plat::KeyUp:
            MoveTo(pos_ - 1, SB_LINEUP);
            break;
        case plat::KeyRight:
        case plat::KeyDown:
            MoveTo(pos_ + 1, SB_LINEDOWN);
            break;
        case plat::KeyPageUp:
            MoveTo(pos_ - PageSize(), SB_PAGEUP);
            break;
        case plat::KeyPageDown:
            MoveTo(pos_ + PageSize(), SB_PAGEDOWN);
            break;
        case plat::KeyHome:
            MoveTo(min_, SB_TOP);
            break;
        case plat::KeyEnd:
            MoveTo(max_, SB_BOTTOM);
            break;
        default:
            break;
    }
}

void THSlider::EvAct(int value) {
    MoveTo(value, SB_THUMBPOSITION);
    if (Parent) Parent->EvChildNotify(*this, SB_ENDSCROLL);
}

// --- TShade ---

TShade::TShade(TWindow* parent, int id, int x, int y, int w, int h, uint32_t style, TModule* module)
    : TBoundControl(parent, id, nullptr, x, y, w, h, module) {
    Attr.Style |= style;
}

void TShade::Paint(TDC& dc, bool, TRect&) {
    TRect r = GetClientRect();
    int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    uint32_t kind = Attr.Style & kClassStyleMask;
    dc.FillRect(r, TBrush(look::kFace));
    // A dividing line is a groove: shadow over light.
    if (kind == res::kShadeDivider) {
        dc.FillRect(TRect(0, 0, w, 1), TBrush(look::kShadow));
        if (h > 1) dc.FillRect(TRect(0, 1, w, 2), TBrush(look::kHighlight));
        return;
    }
    if (kind == res::kShadeRaisedBar)
        plat::DrawRaised(dc.Platform(), {0, 0, w, h});
    else
        plat::DrawSunken(dc.Platform(), {0, 0, w, h});
}
