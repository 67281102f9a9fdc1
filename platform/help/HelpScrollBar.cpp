// The help viewer's scroll bar: where its parts lie, how it is drawn, and what holding,
// dragging and releasing it do.
#include "platform/help/HelpViewer.h"

#include <algorithm>

#include "platform/core/WindowManager.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Look.h"

namespace plat {

Rect HelpViewer::ScrollBarRect(ScrollPart part) const {
    if (!scrollBar_) return {};
    Rect c = window_->ClientRect();
    Rect bar{c.right - kScrollBar, kToolbar, c.right, c.bottom};
    Rect track{bar.left, bar.top + kScrollBar, bar.right, bar.bottom - kScrollBar};
    switch (part) {
        case ScrollPart::Bar:
            return bar;
        case ScrollPart::UpArrow:
            return {bar.left, bar.top, bar.right, track.top};
        case ScrollPart::DownArrow:
            return {bar.left, track.bottom, bar.right, bar.bottom};
        case ScrollPart::Track:
            return track;
        case ScrollPart::Thumb: {
            int len = track.Height();
            int thumb = std::clamp(static_cast<int>(static_cast<long long>(len) *
                                                    TextArea().Height() / layout_.height),
                                   std::min(kMinThumb, len), len);
            int max = MaxScroll();
            int top =
                track.top +
                (max > 0 ? static_cast<int>(static_cast<long long>(len - thumb) * scroll_ / max)
                         : 0);
            return {bar.left, top, bar.right, top + thumb};
        }
    }
    return {};
}

// The arrows are small raised buttons with a black triangle, pressed while held; the track a
// dither of light and face; the thumb a raised block on it.
void HelpViewer::PaintScrollBar(DC& dc) {
    Rect track = ScrollBarRect(ScrollPart::Track);
    for (int y = track.top; y < track.bottom; ++y)
        for (int x = track.left; x < track.right; ++x)
            dc.SetPixel(x, y, (x + y) % 2 == 0 ? look::kWindow : look::kFace);
    for (ScrollPart part : {ScrollPart::UpArrow, ScrollPart::DownArrow}) {
        Rect r = ScrollBarRect(part);
        bool down = heldPart_ == part && r.Contains(heldAt_);
        DrawFramedButton(dc, r, down);
        int shift = down ? 1 : 0;
        int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift;
        for (int i = 0; i < 4; ++i) {
            int row = part == ScrollPart::UpArrow ? cy - 2 + i : cy + 1 - i;
            dc.FillRect({cx - i, row, cx + i + 1, row + 1}, Brush::Solid(look::kText));
        }
    }
    DrawFramedButton(dc, ScrollBarRect(ScrollPart::Thumb), false);
}

std::optional<HelpViewer::ScrollPart> HelpViewer::ScrollBarPartAt(Point client) const {
    if (!ScrollBarRect(ScrollPart::Bar).Contains(client)) return std::nullopt;
    for (ScrollPart part : {ScrollPart::UpArrow, ScrollPart::DownArrow, ScrollPart::Thumb})
        if (ScrollBarRect(part).Contains(client)) return part;
    return ScrollPart::Track;
}

void HelpViewer::PressScrollBar(ScrollPart part, Point client) {
    TheWindowManager().SetCapture(window_.get());
    heldPart_ = part;
    heldAt_ = client;
    if (part == ScrollPart::Thumb) {
        dragScroll_ = scroll_;
        dragY_ = client.y;
        return;
    }
    StepScrollBar();
    window_->SetTimer(kRepeatTimer, kRepeatDelayMs);
}

// One step of the part held: a line for an arrow under the pointer, a page towards the pointer
// on the track until the thumb reaches it.
void HelpViewer::StepScrollBar() {
    if (!heldPart_) return;
    Rect thumb = ScrollBarRect(ScrollPart::Thumb);
    switch (*heldPart_) {
        case ScrollPart::UpArrow:
        case ScrollPart::DownArrow:
            if (!ScrollBarRect(*heldPart_).Contains(heldAt_)) return;
            ScrollTo(scroll_ + (*heldPart_ == ScrollPart::UpArrow ? -LineStep() : LineStep()));
            break;
        case ScrollPart::Track:
            if (!ScrollBarRect(ScrollPart::Track).Contains(heldAt_)) return;
            if (heldAt_.y < thumb.top)
                ScrollTo(scroll_ - PageStep());
            else if (heldAt_.y >= thumb.bottom)
                ScrollTo(scroll_ + PageStep());
            break;
        default:
            break;
    }
    window_->Invalidate(nullptr, false);
}

// The thumb follows the pointer, in proportion to the text; an arrow shows pressed only while
// the pointer is on it.
void HelpViewer::DragScrollBar(Point client) {
    heldAt_ = client;
    if (*heldPart_ != ScrollPart::Thumb) {
        window_->Invalidate(nullptr, false);
        return;
    }
    Rect track = ScrollBarRect(ScrollPart::Track);
    int room = track.Height() - ScrollBarRect(ScrollPart::Thumb).Height();
    if (room > 0)
        ScrollTo(dragScroll_ +
                 static_cast<int>(static_cast<long long>(client.y - dragY_) * MaxScroll() / room));
}

// The first repeat comes after the longer delay, the others at the shorter pace.
void HelpViewer::RepeatScrollBar() {
    if (!heldPart_) {
        window_->KillTimer(kRepeatTimer);
        return;
    }
    StepScrollBar();
    window_->SetTimer(kRepeatTimer, kRepeatMs);
}

void HelpViewer::ReleaseScrollBar() {
    heldPart_.reset();
    window_->KillTimer(kRepeatTimer);
    window_->Invalidate(nullptr, false);
}

}  // namespace plat
