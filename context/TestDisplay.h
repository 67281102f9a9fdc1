// The display: the frame's client window below the command bar. It draws nothing but its
// light-grey background and hands every paint, mouse move, left click and timer tick to the
// hooks installed on it.
#pragma once

#include <cstdint>
#include <vector>

#include "context/NotifyPoint.h"
#include "framework/Gdi.h"
#include "framework/Window.h"

class cTestDisplay : public TWindow {
  public:
    using MouseHookT = xBoundCallback<int16_t, int16_t>;
    using PaintHookT = xBoundCallback<TDC&, bool, TRect&>;
    using LeaveHookT = xBoundCallback<>;

    // The hooks saved and restored by PushSettings and PopSettings.
    struct Settings {
        MouseHookT MouseMoveHook;
        PaintHookT PaintHook;
        MouseHookT LeftButtonHook;
        cNotifyPoint* TimerNotify = nullptr;
        LeaveHookT MouseLeaveHook;
    };

    // Where the pointer is when it has left the display: a point off it, where no area lies.
    static constexpr int16_t kOffDisplay = -1;

    cTestDisplay();

    // Each overwrites what was there; nothing is called or released. A null receiver clears.
    // Whoever takes the mouse-move hook (or clears it) takes the pointer's leaving with it:
    // the leave hook goes, and the pointer leaving the display is a move to the point
    // (kOffDisplay, kOffDisplay), unless the new owner sets a leave hook of its own after it.
    template <class T>
    void SetMouseMoveHook(T* receiver, void (T::*member)(int16_t, int16_t)) {
        MouseMoveHook.Set(receiver, member);
        MouseLeaveHook.Clear();
    }
    template <class T>
    void SetMouseLeaveHook(T* receiver, void (T::*member)()) {
        MouseLeaveHook.Set(receiver, member);
    }
    template <class T>
    void SetPaintHook(T* receiver, void (T::*member)(TDC&, bool, TRect&)) {
        PaintHook.Set(receiver, member);
    }
    template <class T>
    void SetLeftButtonHook(T* receiver, void (T::*member)(int16_t, int16_t)) {
        LeftButtonHook.Set(receiver, member);
    }
    void ClearMouseMoveHook() {
        MouseMoveHook.Clear();
        MouseLeaveHook.Clear();
    }
    void ClearPaintHook() { PaintHook.Clear(); }
    void ClearLeftButtonHook() { LeftButtonHook.Clear(); }

    // A point starts (or restarts) timer 1 with the interval; null stops it.
    void SetTimerNotify(cNotifyPoint* point, uint16_t interval);

    void PushSettings();
    void PopSettings();

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvMouseMove(unsigned modKeys, const TPoint& point) override;
    void EvMouseLeave() override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvTimer(unsigned timerId) override;

    MouseHookT MouseMoveHook;
    PaintHookT PaintHook;
    MouseHookT LeftButtonHook;
    cNotifyPoint* TimerNotify = nullptr;
    LeaveHookT MouseLeaveHook;
    // Room for 20 at first; it grows rather than refuse a deeper push.
    std::vector<Settings> SavedSettings;
};
