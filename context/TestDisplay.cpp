#include "context/TestDisplay.h"

#include "platform/gdi/Look.h"

cTestDisplay::cTestDisplay() : TWindow(nullptr, nullptr) {
    SetBkgndColor(plat::look::kFace);
    SavedSettings.reserve(20);
}

void cTestDisplay::SetTimerNotify(cNotifyPoint* point, uint16_t interval) {
    if (point)
        SetTimer(1, interval);
    else
        KillTimer(1);
    TimerNotify = point;
}

void cTestDisplay::PushSettings() {
    SavedSettings.push_back(
        {MouseMoveHook, PaintHook, LeftButtonHook, TimerNotify, MouseLeaveHook});
}

// The timer is neither started nor stopped: it runs on as the hooks installed meanwhile
// left it.
void cTestDisplay::PopSettings() {
    if (SavedSettings.empty()) return;
    Settings s = SavedSettings.back();
    SavedSettings.pop_back();
    MouseMoveHook = s.MouseMoveHook;
    PaintHook = s.PaintHook;
    LeftButtonHook = s.LeftButtonHook;
    TimerNotify = s.TimerNotify;
    MouseLeaveHook = s.MouseLeaveHook;
    Invalidate(true);
}

void cTestDisplay::Paint(TDC& dc, bool erase, TRect& rect) {
    if (PaintHook.IsSet()) PaintHook(dc, erase, rect);
}

void cTestDisplay::EvMouseMove(unsigned, const TPoint& p) {
    if (MouseMoveHook.IsSet()) MouseMoveHook(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

void cTestDisplay::EvMouseLeave() {
    if (MouseLeaveHook.IsSet())
        MouseLeaveHook();
    else if (MouseMoveHook.IsSet())
        MouseMoveHook(kOffDisplay, kOffDisplay);
}

void cTestDisplay::EvLButtonDown(unsigned, const TPoint& p) {
    if (LeftButtonHook.IsSet())
        LeftButtonHook(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

void cTestDisplay::EvTimer(unsigned) {
    if (TimerNotify) TimerNotify->Notify();
}
