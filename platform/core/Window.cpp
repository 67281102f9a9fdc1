#include "platform/core/Window.h"

#include <algorithm>

#include "platform/core/WindowManager.h"

namespace plat {

void WindowHandler::HandleFocus(Window&, bool) {}
bool WindowHandler::Describe(SpokenWindow&) {
    return false;
}

Window::Window(WindowHandler* handler, Window* parent, const Rect& rect, uint32_t style)
    : handler_(handler),
      parent_(parent),
      rect_(rect),
      style_(style),
      visible_((style & WS_VISIBLE) != 0) {
    if (parent_) parent_->children_.push_back(this);
    ResizeSurface();
    TheWindowManager().Register(this);
    if (visible_) TheWindowManager().WindowShown(this, true);
}

Window::~Window() {
    // Children go first, as the original platform destroys them with their parent; their
    // owners must not touch them afterwards.
    while (!children_.empty()) {
        Window* child = children_.back();
        children_.pop_back();
        child->parent_ = nullptr;
        child->visible_ = false;
        TheWindowManager().Unregister(child);
    }
    TheWindowManager().Unregister(this);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Window* Window::TopLevel() {
    Window* w = this;
    while (w->parent_) w = w->parent_;
    return w;
}

void Window::Show(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible)
        style_ |= WS_VISIBLE;
    else
        style_ &= ~WS_VISIBLE;
    TheWindowManager().WindowShown(this, visible);
}

bool Window::IsShowing() const {
    for (const Window* w = this; w; w = w->parent_)
        if (!w->visible_) return false;
    return true;
}

bool Window::AcceptsInput() const {
    for (const Window* w = this; w; w = w->parent_)
        if (!w->enabled_) return false;
    return true;
}

void Window::BringToTop() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        siblings.push_back(this);
        if (IsShowing()) Invalidate(nullptr, true);
    } else {
        TheWindowManager().Raise(this);
    }
}

void Window::Move(const Rect& rect) {
    Rect oldScreen = WindowRect();
    Size oldSize{rect_.Width(), rect_.Height()};
    if (isMain_) {
        // The requested place is the desktop's; the client area stays the screen's origin.
        desktopPos_ = {rect.left, rect.top};
        rect_ = {0, -caption_, rect.Width(), rect.Height() - caption_};
    } else {
        rect_ = rect;
    }
    bool resized = oldSize.cx != rect_.Width() || oldSize.cy != rect_.Height();
    if (resized) ResizeSurface();
    TheWindowManager().WindowMoved(this, oldScreen);
    if (IsShowing() && (resized || parent_)) Invalidate(nullptr, true);
}

Rect Window::WindowRect() const {
    if (!parent_) return rect_;
    Point origin = parent_->ClientToScreen({0, 0});
    return rect_.OffsetBy(origin.x, origin.y);
}

Rect Window::ClientRect() const {
    int w = rect_.Width() - insets_.left - insets_.right;
    int h = rect_.Height() - insets_.top - insets_.bottom;
    return {0, 0, std::max(w, 0), std::max(h, 0)};
}

void Window::SetInsets(const Rect& insets) {
    insets_ = insets;
    if (isMain_) insets_.top = caption_;
}

Point Window::ClientToScreen(Point p) const {
    Point local{p.x + rect_.left + insets_.left, p.y + rect_.top + insets_.top};
    return parent_ ? parent_->ClientToScreen(local) : local;
}

Point Window::ScreenToClient(Point p) const {
    Point origin = ClientToScreen({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

void Window::Invalidate(const Rect* rect, bool erase) {
    Rect client = ClientRect();
    Rect r = rect ? rect->Intersect(client) : client;
    if (r.Empty()) return;
    invalid_ = invalid_.Union(r);
    invalidErase_ = invalidErase_ || erase;
    if (style_ & WS_CLIPCHILDREN) return;
    // The paint covers the whole invalid rectangle, which may have grown beyond `r` (a text
    // changed at one end, a dialog went at the other): every child under it paints again.
    for (Window* child : children_) {
        if (!child->visible_) continue;
        Rect overlap = invalid_.Intersect(child->rect_);
        if (overlap.Empty()) continue;
        Rect inChild = overlap.OffsetBy(-child->rect_.left - child->insets_.left,
                                        -child->rect_.top - child->insets_.top);
        child->Invalidate(&inChild, invalidErase_);
    }
}

void Window::Validate() {
    invalid_ = {};
    invalidErase_ = false;
}

void Window::SetTimer(unsigned id, unsigned intervalMs) {
    TheWindowManager().SetTimer(this, id, intervalMs);
}
void Window::KillTimer(unsigned id) {
    TheWindowManager().KillTimer(this, id);
}
bool Window::HasTimer(unsigned id) const {
    return TheWindowManager().HasTimer(this, id);
}

void Window::SetCursor(CursorShape shape) {
    cursor_ = shape;
    TheWindowManager().UpdateCursor();
}

Point Window::ClientOriginOnSurface() const {
    if (!parent_) return {insets_.left, insets_.top - caption_};
    Point p = parent_->ClientOriginOnSurface();
    return {p.x + rect_.left + insets_.left, p.y + rect_.top + insets_.top};
}

Rect Window::ClientClipOnSurface() const {
    Point o = ClientOriginOnSurface();
    Rect own = ClientRect().OffsetBy(o.x, o.y);
    if (!parent_) return own.Intersect(surface_.Bounds());
    return own.Intersect(parent_->ClientClipOnSurface());
}

Canvas Window::GetCanvas() {
    return ClientCanvas(ClientRect());
}

Canvas Window::ClientCanvas(const Rect& clientClip) {
    Window* top = TopLevel();
    Point o = ClientOriginOnSurface();
    Rect clip = clientClip.OffsetBy(o.x, o.y).Intersect(ClientClipOnSurface());
    return {&top->surface_, o, clip};
}

void Window::MakeMainWindow(int captionHeight) {
    Rect outer{desktopPos_.x, desktopPos_.y, desktopPos_.x + rect_.Width(),
               desktopPos_.y + rect_.Height()};
    if (!isMain_) outer = rect_;
    isMain_ = true;
    caption_ = captionHeight;
    insets_ = {0, captionHeight, 0, 0};
    TheWindowManager().MainWindowChanged(this);
    Move(outer);
    ResizeSurface();
}

void Window::ResizeSurface() {
    if (parent_) return;
    int w = rect_.Width();
    int h = rect_.Height() - caption_;
    if (surface_.Width() != w || surface_.Height() != h) surface_.Resize(w, h);
}

}  // namespace plat
