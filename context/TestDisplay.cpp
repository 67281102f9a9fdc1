#include "context/TestDisplay.h"

#include <cstdlib>
#include <utility>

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
    SavedSettings.push_back({MouseMoveHook, PaintHook, LeftButtonHook, TimerNotify, KeyHook,
                             KeyPoints, KeyFocus, MouseLeaveHook});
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
    KeyHook = s.KeyHook;
    MoveKeyFocus(-1);
    KeyPoints = std::move(s.KeyPoints);
    KeyFocus = s.KeyFocus < static_cast<int16_t>(KeyPoints.size()) ? s.KeyFocus : -1;
    MouseLeaveHook = s.MouseLeaveHook;
    Invalidate(true);
}

void cTestDisplay::SetKeyPoints(std::vector<TPoint> points) {
    MoveKeyFocus(-1);
    KeyPoints = std::move(points);
}

namespace {

// The point nearest `from` in the arrow's direction: first among those within 45 degrees of
// it, else among all on that side; -1 when there is none.
int16_t Nearest(const std::vector<TPoint>& points, const TPoint& from, int dx, int dy) {
    int16_t best = -1;
    bool bestInCone = false;
    long bestDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const long along = static_cast<long>(points[i].x - from.x) * dx +
                           static_cast<long>(points[i].y - from.y) * dy;
        const long across = std::labs(static_cast<long>(points[i].x - from.x) * dy -
                                      static_cast<long>(points[i].y - from.y) * dx);
        if (along <= 0) continue;
        const bool inCone = across <= along;
        const long distance = along * along + across * across;
        if (best == -1 || (inCone && !bestInCone) ||
            (inCone == bestInCone && distance < bestDistance)) {
            best = static_cast<int16_t>(i);
            bestInCone = inCone;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

void cTestDisplay::MoveKeyFocus(int16_t next) {
    const auto points = static_cast<int16_t>(KeyPoints.size());
    if (KeyFocus >= points && static_cast<size_t>(KeyFocus - points) < KeyButtons.size())
        KeyButtons[static_cast<size_t>(KeyFocus - points)]->ShowKeyboardFocus(false);
    KeyFocus = next;
    if (next >= points) {
        KeyButtons[static_cast<size_t>(next - points)]->ShowKeyboardFocus(true);
    } else if (next >= 0 && MouseMoveHook.IsSet()) {
        const TPoint p = KeyPoints[static_cast<size_t>(next)];
        MouseMoveHook(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
    }
}

bool cTestDisplay::KeyPressed(unsigned key, bool shift) {
    const auto points = static_cast<int16_t>(KeyPoints.size());
    const auto count = static_cast<int16_t>(points + KeyButtons.size());
    const bool onButton = KeyFocus >= points && KeyFocus < count;
    int dx = 0, dy = 0;
    switch (key) {
        case plat::KeyTab:
            if (count == 0) break;
            if (KeyFocus < 0 || KeyFocus >= count)
                MoveKeyFocus(shift ? static_cast<int16_t>(count - 1) : 0);
            else
                MoveKeyFocus(static_cast<int16_t>((KeyFocus + (shift ? count - 1 : 1)) % count));
            return true;
        case plat::KeyLeft:
            dx = -1;
            break;
        case plat::KeyRight:
            dx = 1;
            break;
        case plat::KeyUp:
            dy = -1;
            break;
        case plat::KeyDown:
            dy = 1;
            break;
        case plat::KeyEnter:
        case plat::KeySpace:
            if (onButton) {
                TButton* b = KeyButtons[static_cast<size_t>(KeyFocus - points)];
                MoveKeyFocus(-1);
                b->Click();
                return true;
            }
            if (KeyFocus >= 0 && KeyFocus < points && LeftButtonHook.IsSet()) {
                const TPoint p = KeyPoints[static_cast<size_t>(KeyFocus)];
                LeftButtonHook(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
                return true;
            }
            break;
        default:
            break;
    }
    if ((dx || dy) && points > 0) {
        // From a button, or from nowhere: the first candidate.
        int16_t next = KeyFocus >= 0 && KeyFocus < points
                           ? Nearest(KeyPoints, KeyPoints[static_cast<size_t>(KeyFocus)], dx, dy)
                           : 0;
        if (next != -1) MoveKeyFocus(next);
        return true;
    }
    if (KeyHook.IsSet()) {
        KeyHook(key);
        return true;
    }
    return false;
}

void cTestDisplay::HandleMessage(plat::Window& window, const plat::Message& m) {
    if (m.type == plat::MsgType::KeyDown && m.key != plat::KeyF1 &&
        KeyPressed(static_cast<unsigned>(m.key), m.shift))
        return;
    TWindow::HandleMessage(window, m);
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
