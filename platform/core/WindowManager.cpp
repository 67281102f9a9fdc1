#include "platform/core/WindowManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace plat {

namespace {
bool IsDescendantOrSelf(const Window* w, const Window* ancestor) {
    for (; w; w = w->Parent())
        if (w == ancestor) return true;
    return false;
}

// Invalidate a window and everything inside it, as when it first shows.
void InvalidateTree(Window* w) {
    w->Invalidate(nullptr, true);
    for (Window* child : w->Children())
        if (child->IsVisible()) InvalidateTree(child);
}

// What is left of `a` outside `b`, as up to four rectangles added to `out`.
void Subtract(const Rect& a, const Rect& b, std::vector<Rect>& out) {
    Rect i = a.Intersect(b);
    if (i.Empty()) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}
}  // namespace

WindowManager& TheWindowManager() {
    return Current().Windows();
}
uint32_t GetTickCount() {
    return TheWindowManager().GetTickCount();
}
int64_t CalendarTime() {
    return TheWindowManager().CalendarSeconds();
}

WindowManager::WindowManager(Backend& backend) : backend_(backend) {}
WindowManager::~WindowManager() = default;

void WindowManager::Register(Window* window) {
    if (window->IsTopLevel()) topLevels_.push_back(window);
}

void WindowManager::Unregister(Window* window) {
    bool wasShowing = window->IsShowing();
    Rect screenRect = window->WindowRect();
    if (wasShowing && window->IsTopLevel()) ExposeBelow(window, screenRect);
    if (wasShowing && window->Parent()) {
        Rect r = window->RelativeRect();
        window->Parent()->Invalidate(&r, true);
    }
    auto top = std::find(topLevels_.begin(), topLevels_.end(), window);
    bool wasTopLevel = top != topLevels_.end();
    if (wasTopLevel) topLevels_.erase(top);
    for (auto it = timers_.begin(); it != timers_.end();)
        it = it->first.first == window ? timers_.erase(it) : std::next(it);
    for (auto it = queue_.begin(); it != queue_.end();)
        it = it->window == window ? queue_.erase(it) : std::next(it);
    bool hadFocus = !focus_ || IsDescendantOrSelf(focus_, window);
    if (focus_ && IsDescendantOrSelf(focus_, window)) focus_ = nullptr;
    if (capture_ && IsDescendantOrSelf(capture_, window)) capture_ = nullptr;
    if (pointerWindow_ && IsDescendantOrSelf(pointerWindow_, window)) pointerWindow_ = nullptr;
    if (wasTopLevel && wasShowing) ScreenChanged(window);
    if (main_ == window) {
        main_ = nullptr;
        wholeScreenChanged_ = true;
    }
    if (wasTopLevel && wasShowing && hadFocus) FocusFrontWindow(window);
}

Window* WindowManager::FrontWindow(const Window* except) const {
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it)
        if (*it != except && (*it)->IsVisible() && (*it)->AcceptsInput()) return *it;
    return nullptr;
}

// As on a desktop: when the window with the focus goes, the window in front takes it.
void WindowManager::FocusFrontWindow(const Window* leaving) {
    if (Window* w = FrontWindow(leaving)) SetFocus(w);
}

void WindowManager::Raise(Window* window) {
    auto it = std::find(topLevels_.begin(), topLevels_.end(), window);
    if (it == topLevels_.end()) return;
    topLevels_.erase(it);
    topLevels_.push_back(window);
    if (window->IsShowing()) ScreenChanged(window);
    UpdateCursor();
}

void WindowManager::SetFocus(Window* window) {
    if (window == focus_) return;
    Window* old = focus_;
    focus_ = window;
    if (old && old->Handler()) old->Handler()->HandleFocus(*old, false);
    if (focus_ == window && window && window->Handler())
        window->Handler()->HandleFocus(*window, true);
}

void WindowManager::Activate(Window* window) {
    Window* top = window->TopLevel();
    if (!topLevels_.empty() && topLevels_.back() != top) Raise(top);
    if (!focus_ || focus_->TopLevel() != top) SetFocus(top);
}

void WindowManager::MainWindowChanged(Window* window) {
    main_ = window;
    wholeScreenChanged_ = true;
}

void WindowManager::WindowShown(Window* window, bool shown) {
    if (window->IsTopLevel()) ScreenChanged(window);
    if (shown) {
        if (window->IsShowing()) InvalidateTree(window);
    } else if (window->IsTopLevel()) {
        ExposeBelow(window, window->WindowRect());
    } else if (window->Parent() && window->Parent()->IsShowing()) {
        Rect r = window->RelativeRect();
        window->Parent()->Invalidate(&r, true);
    }
    if (!shown && (!focus_ || IsDescendantOrSelf(focus_, window))) {
        focus_ = nullptr;
        if (window->IsTopLevel()) FocusFrontWindow(window);
    }
    UpdateCursor();
}

void WindowManager::WindowMoved(Window* window, const Rect& oldScreenRect) {
    if (!window->IsShowing()) return;
    if (window->IsTopLevel()) {
        // Where it was and where it is now.
        if (window == main_)
            wholeScreenChanged_ = true;
        else
            screenChanged_.Add(oldScreenRect);
        ScreenChanged(window);
        ExposeBelow(window, oldScreenRect);
    } else {
        Point origin = window->Parent()->ClientToScreen({0, 0});
        Rect old = oldScreenRect.OffsetBy(-origin.x, -origin.y);
        window->Parent()->Invalidate(&old, true);
    }
    UpdateCursor();
}

void WindowManager::ExposeBelow(Window* window, const Rect& screenRect) {
    for (Window* other : topLevels_) {
        if (other == window) break;
        if (!other->IsVisible()) continue;
        Point origin = other->ClientToScreen({0, 0});
        Rect r = screenRect.OffsetBy(-origin.x, -origin.y);
        other->Invalidate(&r, true);
    }
}

void WindowManager::SetTimer(Window* window, unsigned id, unsigned intervalMs) {
    Timer& t = timers_[{window, id}];
    t.interval = intervalMs;
    t.due = GetTickCount() + intervalMs;
}

void WindowManager::KillTimer(Window* window, unsigned id) {
    timers_.erase({window, id});
}

bool WindowManager::HasTimer(const Window* window, unsigned id) const {
    return timers_.count({window, id}) != 0;
}

std::optional<uint32_t> WindowManager::NextTimerDue() const {
    std::optional<uint32_t> best;
    for (const auto& [key, t] : timers_)
        if (!best || static_cast<int32_t>(t.due - *best) < 0) best = t.due;
    return best;
}

void WindowManager::PostMessage(Window* window, unsigned code, intptr_t param) {
    Message m;
    m.type = MsgType::Posted;
    m.window = window;
    m.id = code;
    m.param = param;
    queue_.push_back(m);
}

void WindowManager::PostQuitMessage(int code) {
    if (!quit_) quit_ = code;
}

// Input is taken from the backend one event at a time, only when nothing else waits, and
// routed at that moment: a click that opens a modal dialog sees the release that follows it
// routed inside the dialog's loop.
void WindowManager::TakeBackendEvents() {
    Event e;
    while (queue_.empty()) {
        if (!fromTouch_.empty()) {
            e = fromTouch_.front();
            fromTouch_.pop_front();
        } else if (!backend_.PollEvent(e)) {
            return;
        }
        RouteEvent(e);
    }
}

void WindowManager::RouteTouch(const Event& e) {
    Event pointer;
    pointer.x = e.x;
    pointer.y = e.y;
    pointer.button = ButtonLeft;
    auto add = [&](EventType type) {
        pointer.type = type;
        fromTouch_.push_back(pointer);
    };
    if (e.type == EventType::TouchDown) {
        if (touch_) return;
        Window* under = WindowFromPoint({e.x, e.y});
        touch_ = Touch{e.finger, {e.x, e.y}, GetTickCount(), under && under->TopLevel() != main_};
        add(EventType::MouseMove);
        if (touch_->holdsButton) add(EventType::MouseDown);
        return;
    }
    if (!touch_ || e.finger != touch_->finger) return;
    if (std::abs(e.x - touch_->start.x) > kTapSlop || std::abs(e.y - touch_->start.y) > kTapSlop)
        touch_->slid = true;
    switch (e.type) {
        case EventType::TouchMove:
            add(EventType::MouseMove);
            return;
        case EventType::TouchUp:
            add(EventType::MouseMove);
            if (touch_->holdsButton) {
                add(EventType::MouseUp);
            } else if (!touch_->slid && GetTickCount() - touch_->since <= kTapMs) {
                add(EventType::MouseDown);
                add(EventType::MouseUp);
            }
            break;
        default:
            // Taken away: a held button is let go where it clicks nothing.
            if (touch_->holdsButton) {
                pointer.x = pointer.y = -1;
                add(EventType::MouseUp);
            }
            break;
    }
    touch_.reset();
}

Window* WindowManager::WindowFromPoint(Point screen) const {
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
        Window* w = *it;
        if (!w->IsVisible()) continue;
        Rect r = w->WindowRect();
        if (w == main_) r.top = 0;  // the caption belongs to the desktop
        if (!r.Contains(screen)) continue;
        for (bool descended = true; descended;) {
            descended = false;
            const auto& children = w->Children();
            for (auto c = children.rbegin(); c != children.rend(); ++c) {
                if ((*c)->IsVisible() && (*c)->WindowRect().Contains(screen)) {
                    w = *c;
                    descended = true;
                    break;
                }
            }
        }
        return w;
    }
    return nullptr;
}

void WindowManager::UpdateCursor() {
    CursorShape shape = CursorShape::Arrow;
    for (Window* w = WindowFromPoint(pointer_); w; w = w->Parent()) {
        if (w->Cursor()) {
            shape = *w->Cursor();
            break;
        }
    }
    if (shape != cursor_) {
        cursor_ = shape;
        backend_.SetCursor(shape);
    }
}

// Input is routed when it arrives: to the capture window, else to the window under the
// pointer or the focus; a window that does not accept input (disabled, or inside a disabled
// window, as the rest of the program is while a modal dialog runs) loses it.
void WindowManager::RouteEvent(const Event& e) {
    Message m;
    switch (e.type) {
        case EventType::MouseMove:
        case EventType::MouseDown:
        case EventType::MouseUp: {
            pointer_ = {e.x, e.y};
            UpdateCursor();
            Window* target = capture_ ? capture_ : WindowFromPoint(pointer_);
            if (target && !capture_ && !target->AcceptsInput()) target = nullptr;
            PointerOver(target, false);
            if (!target) return;
            m.window = target;
            m.pt = target->ScreenToClient(pointer_);
            bool right = e.button == ButtonRight;
            if (e.type == EventType::MouseMove)
                m.type = MsgType::MouseMove;
            else if (e.type == EventType::MouseDown)
                m.type = right ? MsgType::RButtonDown : MsgType::LButtonDown;
            else
                m.type = right ? MsgType::RButtonUp : MsgType::LButtonUp;
            if (e.type != EventType::MouseMove && e.button == ButtonMiddle) return;
            break;
        }
        case EventType::MouseWheel: {
            Window* target = capture_ ? capture_ : WindowFromPoint(pointer_);
            if (!target || e.wheel == 0 || (!capture_ && !target->AcceptsInput())) return;
            m.type = MsgType::MouseWheel;
            m.window = target;
            m.pt = target->ScreenToClient(pointer_);
            m.wheel = e.wheel;
            break;
        }
        case EventType::KeyDown:
        case EventType::KeyUp: {
            Window* target = focus_;
            if (!target || !target->IsShowing() || !target->AcceptsInput()) target = FrontWindow();
            if (!target) return;
            m.type = e.type == EventType::KeyDown ? MsgType::KeyDown : MsgType::KeyUp;
            m.window = target;
            m.key = e.key;
            m.shift = e.shift;
            break;
        }
        case EventType::Close:
            if (!main_ || !main_->AcceptsInput()) return;
            m.type = MsgType::Close;
            m.window = main_;
            break;
        case EventType::Expose:
            wholeScreenChanged_ = true;
            return;
        case EventType::MouseLeave:
            if (capture_) return;  // the window holding the pointer still follows it
            pointer_ = {-1, -1};
            PointerOver(nullptr, false);
            return;
        case EventType::TouchDown:
        case EventType::TouchMove:
        case EventType::TouchUp:
        case EventType::TouchCancel:
            RouteTouch(e);
            return;
        case EventType::Act: {
            Window* target = WindowFromPoint({e.x, e.y});
            if (!target || !target->AcceptsInput()) return;
            m.type = MsgType::Act;
            m.window = target;
            m.param = e.value;
            break;
        }
    }
    queue_.push_back(m);
}

void WindowManager::PointerOver(Window* window, bool enter) {
    if (window == pointerWindow_) return;
    Message m;
    if (pointerWindow_) {
        m.type = MsgType::MouseLeave;
        m.window = pointerWindow_;
        queue_.push_back(m);
    }
    pointerWindow_ = window;
    if (enter && window) {
        m.type = MsgType::MouseMove;
        m.window = window;
        m.pt = window->ScreenToClient(pointer_);
        queue_.push_back(m);
    }
}

// A window that showed, went, moved or stopped taking input changes what lies under the
// pointer without a move of its own; the desktop tells the windows as if it had moved.
void WindowManager::FollowPointer() {
    if (capture_) return;
    Window* under = WindowFromPoint(pointer_);
    PointerOver(under && under->AcceptsInput() ? under : nullptr, true);
}

Window* WindowManager::FindPaint(Window* window) const {
    if (!window->IsVisible()) return nullptr;
    if (window->NeedsPaint()) return window;
    for (Window* child : window->Children())
        if (Window* w = FindPaint(child)) return w;
    return nullptr;
}

bool WindowManager::PeekMessage(Message& message) {
    TakeBackendEvents();
    if (queue_.empty()) FollowPointer();
    if (!queue_.empty()) {
        message = queue_.front();
        queue_.pop_front();
        return true;
    }
    if (quit_) {
        message = {};
        message.type = MsgType::Quit;
        message.param = *quit_;
        return true;
    }
    for (Window* top : topLevels_) {
        if (Window* w = FindPaint(top)) {
            message = {};
            message.type = MsgType::Paint;
            message.window = w;
            return true;
        }
    }
    uint32_t now = GetTickCount();
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (static_cast<int32_t>(now - it->second.due) < 0) continue;
        if (due == timers_.end() || static_cast<int32_t>(it->second.due - due->second.due) < 0)
            due = it;
    }
    if (due != timers_.end()) {
        message = {};
        message.type = MsgType::Timer;
        message.window = const_cast<Window*>(due->first.first);
        message.id = due->first.second;
        due->second.due = now + due->second.interval;  // ticks missed meanwhile are not made up
        return true;
    }
    return false;
}

bool WindowManager::WaitMessage() {
    TakeBackendEvents();
    if (!queue_.empty() || quit_) return true;
    for (Window* top : topLevels_)
        if (FindPaint(top)) return true;
    std::optional<uint32_t> due = NextTimerDue();
    if (due && static_cast<int32_t>(GetTickCount() - *due) >= 0) return true;
    PresentScreen();
    return backend_.WaitEvent(due);
}

void WindowManager::DispatchMessage(const Message& m) {
    Window* w = m.window;
    if (!w) return;
    if (m.type == MsgType::Paint) {
        PaintRequest request{w->InvalidRect(), w->InvalidErase()};
        w->Validate();
        if (request.erase && w->Background()) {
            Canvas c = w->ClientCanvas(request.rect);
            if (c.surface) {
                Rect fill = request.rect.OffsetBy(c.origin.x, c.origin.y).Intersect(c.clip);
                c.surface->Fill(fill, PixelFromColor(*w->Background()));
            }
        }
        if (w->Handler()) w->Handler()->HandlePaint(*w, request);
        return;
    }
    if (m.type == MsgType::LButtonDown || m.type == MsgType::RButtonDown) Activate(w);
    if (w->Handler()) w->Handler()->HandleMessage(*w, m);
}

void WindowManager::PumpWaitingMessages() {
    Message m;
    while (PeekMessage(m)) {
        if (m.type == MsgType::Quit) return;
        DispatchMessage(m);
    }
}

void WindowManager::OpenScreenIfNeeded() {
    if (screenOpen_ || !main_ || !main_->IsVisible()) return;
    Rect client = main_->ClientRect();
    screenOpen_ = backend_.OpenScreen(client.Width(), client.Height(), main_->DesktopPosition().x,
                                      main_->DesktopPosition().y, title_);
    if (screenOpen_ && icon_) backend_.SetIcon(*icon_);
    wholeScreenChanged_ = true;
}

void WindowManager::SetScreenTitle(const std::string& title) {
    title_ = title;
}

void WindowManager::SetScreenIcon(const Surface& icon) {
    icon_ = icon;
    if (screenOpen_) backend_.SetIcon(icon);
}

Size WindowManager::ScreenSize() const {
    if (main_) return {main_->ClientRect().Width(), main_->ClientRect().Height()};
    if (!topLevels_.empty())
        return {topLevels_.front()->RelativeRect().right,
                topLevels_.front()->RelativeRect().bottom};
    return {};
}

// The main window's surface is its client area, which is the screen; another top-level
// window's surface is its window rectangle.
Point WindowManager::ScreenOrigin(const Window* top) const {
    Rect r = top->WindowRect();
    return {r.left, top == main_ ? 0 : r.top};
}

Rect WindowManager::ScreenRectOf(Window* top) const {
    Point o = ScreenOrigin(top);
    return top->OwnSurface()->Bounds().OffsetBy(o.x, o.y);
}

void WindowManager::ScreenChanged(Window* top) {
    screenChanged_.Add(ScreenRectOf(top));
}

void WindowManager::ComposeScreen(Surface& screen) const {
    Size size = ScreenSize();
    if (screen.Width() != size.cx || screen.Height() != size.cy) screen.Resize(size.cx, size.cy);
    std::fill(screen.Data(), screen.Data() + static_cast<size_t>(size.cx) * size.cy, 0u);
    for (Window* top : topLevels_) {
        if (!top->IsVisible()) continue;
        Point o = ScreenOrigin(top);
        DrawPiece(screen, {top->OwnSurface(), o, ScreenRectOf(top)});
    }
}

// The showing top-level windows from the top of the window order down: each shows what it
// covers of what the windows above it left; what none covers is black.
void WindowManager::AddPieces(const Rect& area) {
    std::vector<Rect>& left = pieceScratch_[0];
    std::vector<Rect>& next = pieceScratch_[1];
    left.assign(1, area);
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend() && !left.empty(); ++it) {
        Window* top = *it;
        if (!top->IsVisible()) continue;
        Rect covered = ScreenRectOf(top);
        next.clear();
        for (const Rect& r : left) {
            Rect shown = r.Intersect(covered);
            if (!shown.Empty()) pieces_.push_back({top->OwnSurface(), ScreenOrigin(top), shown});
            Subtract(r, covered, next);
        }
        left.swap(next);
    }
    for (const Rect& r : left) pieces_.push_back({nullptr, {}, r});
}

// Only what changed goes to the backend: the rectangles of the surfaces that were drawn on,
// and of the windows that showed, went or moved.
void WindowManager::PresentScreen() {
    OpenScreenIfNeeded();
    if (!screenOpen_) return;
    Speak();
    Size size = ScreenSize();
    Rect screen{0, 0, size.cx, size.cy};
    Damage changed;
    if (wholeScreenChanged_) changed.Add(screen);
    for (const Rect& r : screenChanged_.Rects()) changed.Add(r.Intersect(screen));
    for (Window* top : topLevels_) {
        Surface& s = *top->OwnSurface();
        if (top->IsVisible()) {
            Point o = ScreenOrigin(top);
            for (const Rect& r : s.Changed().Rects())
                changed.Add(r.OffsetBy(o.x, o.y).Intersect(screen));
        }
        s.ClearDirty();
    }
    wholeScreenChanged_ = false;
    screenChanged_.Clear();
    if (changed.Empty()) return;
    pieces_.clear();
    for (const Rect& r : changed.Rects()) AddPieces(r);
    backend_.PresentChanges(pieces_, size);
}

void WindowManager::Announce(const std::string& text) {
    live_ = text;
    ++liveCount_;
}

void WindowManager::SetDescriber(std::function<std::vector<SpokenWindow>()> describer) {
    describer_ = std::move(describer);
}

void WindowManager::Speak() {
    if (!describer_ || !backend_.Speaks()) return;
    std::vector<SpokenWindow> windows = describer_();
    for (const SpokenWindow& w : windows) {
        if (!w.dialog) continue;
        bool before = false;
        for (const SpokenWindow& old : spoken_.windows)
            before |= old.dialog && old.title == w.title;
        if (before) continue;
        // Texts of one row are read as one sentence ("Country questions 1 0 100 %").
        std::string words = w.title;
        int row = INT32_MIN;
        for (const SpokenControl& c : w.controls) {
            if (c.kind != SpokenControl::Kind::Text || c.text.empty()) continue;
            if (!words.empty()) words += c.rect.top == row ? " " : ". ";
            words += c.text;
            row = c.rect.top;
        }
        // After what was given since the last time, not in its place ("Test Completed", then
        // the score).
        if (liveCount_ != spoken_.liveCount && !live_.empty()) words = live_ + ". " + words;
        Announce(words);
    }
    if (spoken_.live == live_ && spoken_.liveCount == liveCount_ && spoken_.windows == windows)
        return;
    spoken_ = {live_, liveCount_, std::move(windows)};
    backend_.Speak(spoken_);
}

void WindowManager::Sleep(uint32_t ms) {
    PresentScreen();
    backend_.Sleep(ms);
}

}  // namespace plat
