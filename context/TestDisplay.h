// The display: the frame's client window below the command bar. It draws nothing but its
// light-grey background and hands every paint, mouse move, left click and timer tick to the
// hooks installed on it.
//
// The keyboard points as the mouse does: whoever holds the hooks gives the display its
// candidates as points (one inside each, in load order). The arrows move a keyboard focus to
// the nearest point in their direction, Tab and Shift+Tab to the next and the previous, and
// each move goes to the mouse-move hook as the pointer's would; Enter and Space give the
// focused point to the left-button hook, as a click there. After the candidates Tab comes to
// the buttons given (the command bar's), where Enter and Space press the one it stands on.
// Other keys, and these where there is nothing to move to, go to the key hook.
#pragma once

#include <cstdint>
#include <vector>

#include "context/NotifyPoint.h"
#include "framework/Button.h"
#include "framework/Gdi.h"
#include "framework/Window.h"

class cTestDisplay : public TWindow {
  public:
    using MouseHookT = xBoundCallback<int16_t, int16_t>;
    using PaintHookT = xBoundCallback<TDC&, bool, TRect&>;
    using KeyHookT = xBoundCallback<unsigned>;
    using LeaveHookT = xBoundCallback<>;

    // The hooks saved and restored by PushSettings and PopSettings, with the keyboard's
    // candidates and focus.
    struct Settings {
        MouseHookT MouseMoveHook;
        PaintHookT PaintHook;
        MouseHookT LeftButtonHook;
        cNotifyPoint* TimerNotify = nullptr;
        KeyHookT KeyHook;
        std::vector<TPoint> KeyPoints;
        int16_t KeyFocus = -1;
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
    template <class T>
    void SetKeyHook(T* receiver, void (T::*member)(unsigned)) {
        KeyHook.Set(receiver, member);
    }
    void ClearKeyHook() { KeyHook.Clear(); }
    // The candidates the keyboard moves between; none focused until a key moves there.
    void SetKeyPoints(std::vector<TPoint> points);
    // The buttons Tab comes to after the candidates, for the whole run.
    void SetKeyButtons(std::vector<TButton*> buttons) { KeyButtons = std::move(buttons); }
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
    // Keys, with the Shift state (Shift+Tab), before the window's own handlers.
    void HandleMessage(plat::Window& window, const plat::Message& message) override;
    // What a key does on the display; false when nothing took it.
    bool KeyPressed(unsigned key, bool shift);

    MouseHookT MouseMoveHook;
    PaintHookT PaintHook;
    MouseHookT LeftButtonHook;
    cNotifyPoint* TimerNotify = nullptr;
    KeyHookT KeyHook;
    std::vector<TPoint> KeyPoints;
    // Index into KeyPoints, then KeyButtons, of the keyboard's focus; -1 for none.
    int16_t KeyFocus = -1;
    std::vector<TButton*> KeyButtons;
    LeaveHookT MouseLeaveHook;
    // Room for 20 at first; it grows rather than refuse a deeper push.
    std::vector<Settings> SavedSettings;

  private:
    // The focus to this index (-1: none): a candidate is pointed at, a button shows it.
    void MoveKeyFocus(int16_t next);
};
