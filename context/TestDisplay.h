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

    // The hooks saved and restored by PushSettings and PopSettings.
    struct Settings {
        MouseHookT MouseMoveHook;
        PaintHookT PaintHook;
        MouseHookT LeftButtonHook;
        cNotifyPoint* TimerNotify = nullptr;
    };

    cTestDisplay();

    // Each overwrites what was there; nothing is called or released. A null receiver clears.
    template <class T>
    void SetMouseMoveHook(T* receiver, void (T::*member)(int16_t, int16_t)) {
        MouseMoveHook.Set(receiver, member);
    }
    template <class T>
    void SetPaintHook(T* receiver, void (T::*member)(TDC&, bool, TRect&)) {
        PaintHook.Set(receiver, member);
    }
    template <class T>
    void SetLeftButtonHook(T* receiver, void (T::*member)(int16_t, int16_t)) {
        LeftButtonHook.Set(receiver, member);
    }
    void ClearMouseMoveHook() { MouseMoveHook.Clear(); }
    void ClearPaintHook() { PaintHook.Clear(); }
    void ClearLeftButtonHook() { LeftButtonHook.Clear(); }

    // A point starts (or restarts) timer 1 with the interval; null stops it.
    void SetTimerNotify(cNotifyPoint* point, uint16_t interval);

    void PushSettings();
    void PopSettings();

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvMouseMove(unsigned modKeys, const TPoint& point) override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvTimer(unsigned timerId) override;

    MouseHookT MouseMoveHook;
    PaintHookT PaintHook;
    MouseHookT LeftButtonHook;
    cNotifyPoint* TimerNotify = nullptr;
    // Room for 20 at first; it grows rather than refuse a deeper push.
    std::vector<Settings> SavedSettings;
};
