// The window manager: the top-level windows, the message queue, timers, focus, capture, the
// cursor and the clock, over the backend in use. The platform (platform/core/Platform.h) owns
// the one instance. Everything runs on one thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/core/Window.h"

namespace plat {

class WindowManager {
  public:
    explicit WindowManager(Backend& backend);
    ~WindowManager();

    Backend& GetBackend() { return backend_; }

    // Top-level windows from the bottom of the z-order to the top.
    const std::vector<Window*>& TopLevels() const { return topLevels_; }
    Window* MainWindow() const { return main_; }

    // The message queue. Input and posted messages come first, in order; then a quit request;
    // then paints (one per window whose invalid region is not empty, parents before children);
    // then timers (one pending tick per timer, the earliest due first).
    bool PeekMessage(Message& message);
    // Block until a message waits or a timer is due; presents the screen first. False when no
    // message can ever come.
    bool WaitMessage();
    void DispatchMessage(const Message& message);
    // Dispatch everything already waiting; return when the queue is empty.
    void PumpWaitingMessages();
    void PostMessage(Window* window, unsigned code, intptr_t param);
    void PostQuitMessage(int code);
    bool QuitPosted() const { return quit_.has_value(); }
    int QuitCode() const { return quit_.value_or(0); }
    // Nested (modal) loops running right now.
    int ModalDepth() const { return modalDepth_; }
    void EnterModal() { ++modalDepth_; }
    void LeaveModal() { --modalDepth_; }

    // Focus and capture. The window losing the focus hears of it first, then the one taking
    // it; either may hand the focus on while it is told.
    void SetFocus(Window* window);
    Window* Focus() const { return focus_; }
    void SetCapture(Window* window) { capture_ = window; }
    void ReleaseCapture() { capture_ = nullptr; }
    Window* Capture() const { return capture_; }

    // The pointer and the cursor it shows. The window under the pointer that takes its input
    // hears when that ends (MouseLeave), and the window that then lies under a resting pointer
    // has a move at it, whether the pointer moved or the windows did.
    CursorShape CurrentCursor() const { return cursor_; }
    void UpdateCursor();
    // The deepest showing window at a screen point, or null.
    Window* WindowFromPoint(Point screen) const;

    // A finger is the pointer. Put down and slid over the main window (the map, the command
    // bar) it points as the mouse does, no button held; lifted within kTapMs of touching,
    // never having gone further than kTapSlop pixels from where it touched, it clicks where
    // it was lifted. Put down on another window (a dialog, the help) it holds the left button
    // down until it is lifted, so that a slider's thumb and a scroll bar can be dragged. Only
    // the first finger down counts; the others are ignored until it is lifted.
    static constexpr uint32_t kTapMs = 500;
    static constexpr int kTapSlop = 10;

    // The screen: every showing top-level window composed in z-order, the main window's client
    // area at the screen's origin.
    Size ScreenSize() const;
    void ComposeScreen(Surface& screen) const;
    // Hands the backend what changed on the screen since the last present, if anything did.
    void PresentScreen();
    // The desktop window's title and icon, given to the backend when the screen opens.
    void SetScreenTitle(const std::string& title);
    void SetScreenIcon(const Surface& icon);

    // Words for a screen reader (Spoken.h): the live text, read out when it is given, and
    // what describes the windows, asked whenever the screen is presented. A dialog that was
    // not there before is read out too: its title and texts.
    void Announce(const std::string& text);
    void SetDescriber(std::function<std::vector<SpokenWindow>()> describer);

    // Clock.
    uint32_t GetTickCount() { return backend_.Ticks(); }
    int64_t CalendarSeconds() { return backend_.CalendarSeconds(); }
    // A blocking wait; the screen is presented first so that what was drawn is seen.
    void Sleep(uint32_t ms);

    // Window bookkeeping, called by Window.
    void Register(Window* window);
    void Unregister(Window* window);
    void Raise(Window* window);
    void SetTimer(Window* window, unsigned id, unsigned intervalMs);
    void KillTimer(Window* window, unsigned id);
    bool HasTimer(const Window* window, unsigned id) const;
    void WindowShown(Window* window, bool shown);
    void WindowMoved(Window* window, const Rect& oldScreenRect);
    void MainWindowChanged(Window* window);

  private:
    struct Timer {
        unsigned interval = 0;
        uint32_t due = 0;
    };
    void TakeBackendEvents();
    void RouteEvent(const Event& event);
    // A touch event as the pointer events it stands for, queued in `fromTouch_`.
    void RouteTouch(const Event& event);
    // The pointer is now over `window` (null: over none that takes input): the window it was
    // over hears it leave; with `enter`, the new one has a move at the pointer.
    void PointerOver(Window* window, bool enter);
    // After the windows changed: the window under the resting pointer, as PointerOver takes it.
    void FollowPointer();
    // A press on a window: its top-level window comes in front and takes the focus, unless
    // the focus is inside it already.
    void Activate(Window* window);
    // The top-level window in front that is visible and takes input, other than `except`.
    Window* FrontWindow(const Window* except = nullptr) const;
    // The focus goes to the top-level window in front that takes input, other than `leaving`.
    void FocusFrontWindow(const Window* leaving);
    Window* FindPaint(Window* window) const;
    std::optional<uint32_t> NextTimerDue() const;
    void ExposeBelow(Window* window, const Rect& screenRect);
    void OpenScreenIfNeeded();
    Point ScreenOrigin(const Window* top) const;
    Rect ScreenRectOf(Window* top) const;
    // A top-level window's place on the screen changed: it showed, went, moved or rose.
    void ScreenChanged(Window* top);
    void AddPieces(const Rect& area);
    // Hands the backend the words for the screen when they changed.
    void Speak();

    Backend& backend_;
    std::vector<Window*> topLevels_;
    Window* main_ = nullptr;
    std::deque<Message> queue_;
    // The finger that is the pointer, while it is down.
    struct Touch {
        int64_t finger = 0;
        Point start;
        uint32_t since = 0;
        bool holdsButton = false;  // it touched a window other than the main window
        bool slid = false;         // it went further than a tap may
    };
    std::optional<Touch> touch_;
    // Pointer events made of touch events, routed one at a time as the backend's are.
    std::deque<Event> fromTouch_;
    std::map<std::pair<const Window*, unsigned>, Timer> timers_;
    std::optional<int> quit_;
    int modalDepth_ = 0;
    Window* focus_ = nullptr;
    Window* capture_ = nullptr;
    Point pointer_{-1, -1};  // off the screen until the first mouse event
    Window* pointerWindow_ = nullptr;
    CursorShape cursor_ = CursorShape::Arrow;
    bool screenOpen_ = false;
    // What changed on the screen besides the surfaces' own changes (screen coordinates).
    bool wholeScreenChanged_ = true;
    Damage screenChanged_;
    std::vector<ScreenPiece> pieces_;
    std::vector<Rect> pieceScratch_[2];
    std::string title_;
    std::optional<Surface> icon_;
    std::function<std::vector<SpokenWindow>()> describer_;
    SpokenScreen spoken_;  // as the backend was last told
    std::string live_;
    unsigned liveCount_ = 0;
};

// The window manager of the platform in use.
WindowManager& TheWindowManager();

// The calls the program makes, as on the original platform.
uint32_t GetTickCount();
int64_t CalendarTime();

}  // namespace plat
