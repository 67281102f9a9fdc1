#include "framework/Window.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/Frame.h"
#include "framework/Gdi.h"
#include "platform/core/WindowManager.h"

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent), Title(title ? title : ""), module_(module) {
    if (Parent) {
        Parent->children_.push_back(this);
        Attr.Style = WS_CHILD | WS_VISIBLE;
    }
}

TWindow::~TWindow() {
    Destroy();
    // Children belong to their parent and go with it.
    while (!children_.empty()) delete children_.back();
    if (Parent) {
        auto& siblings = Parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TWindow::SetParent(TWindow* parent) {
    if (Parent == parent) return;
    if (Parent) {
        auto& siblings = Parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    Parent = parent;
    if (Parent) Parent->children_.push_back(this);
}

plat::Rect TWindow::AttrRect() const {
    int x = Attr.X == CW_USEDEFAULT ? 0 : Attr.X;
    int y = Attr.Y == CW_USEDEFAULT ? 0 : Attr.Y;
    int w = Attr.W == CW_USEDEFAULT ? 0 : Attr.W;
    int h = Attr.H == CW_USEDEFAULT ? 0 : Attr.H;
    return {x, y, x + w, y + h};
}

void TWindow::CreateHandle() {
    plat::Window* parentHandle = Parent ? Parent->GetHandle() : nullptr;
    handle_ = std::make_unique<plat::Window>(this, parentHandle, AttrRect(),
                                             Attr.Style & ~static_cast<uint32_t>(WS_VISIBLE));
}

bool TWindow::Create() {
    if (handle_) return true;
    if (Parent && !Parent->GetHandle()) return false;
    CreateHandle();
    handle_->SetId(Attr.Id);
    if (background_) handle_->SetBackground(background_);
    if (cursor_) SetCursor(nullptr, *cursor_);
    SetupWindow();
    if (Attr.Style & WS_VISIBLE) handle_->Show(true);
    return true;
}

void TWindow::SetupWindow() {
    // Copy: a child may add siblings while it is created.
    std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        if (!child->IsCreated()) child->Create();
}

void TWindow::Destroy() {
    if (!handle_) return;
    for (TWindow* child : children_) child->Destroy();
    handle_.reset();
}

void TWindow::Paint(TDC&, bool, TRect&) {}
void TWindow::EvMouseMove(unsigned, const TPoint&) {}
void TWindow::EvMouseLeave() {}
void TWindow::EvLButtonDown(unsigned, const TPoint&) {}
void TWindow::EvLButtonUp(unsigned, const TPoint&) {}
void TWindow::EvTimer(unsigned) {}
void TWindow::EvKeyDown(unsigned) {}
void TWindow::EvKeyUp(unsigned) {}
void TWindow::EvAct(int) {}
void TWindow::EvPosted(unsigned, intptr_t) {}
void TWindow::EvChildNotify(TWindow&, unsigned) {}
void TWindow::EvSize(const TSize&) {}
void TWindow::EvSetFocus() {}
void TWindow::EvKillFocus() {}
void TWindow::EvChildFocus(TWindow&) {}
void TWindow::EvMouseWheel(int, const TPoint&) {}

void TWindow::EvHelp() {
    if (Parent) Parent->EvHelp();
}

void TWindow::EvClose() {
    CloseWindow(0);
}

bool TWindow::CanClose() {
    for (TWindow* child : children_)
        if (!child->CanClose()) return false;
    return true;
}

void TWindow::CloseWindow(int retVal) {
    if (!CanClose()) return;
    TApplication* app = GetApplication();
    bool isMain = app && app->GetMainWindow() == this;
    Destroy();
    if (isMain) plat::TheWindowManager().PostQuitMessage(retVal);
}

bool TWindow::IdleAction(long idleCount) {
    bool more = false;
    std::vector<TWindow*> children = children_;
    for (TWindow* child : children) more = child->IdleAction(idleCount) || more;
    return more;
}

void TWindow::Invalidate(bool erase) {
    if (handle_) handle_->Invalidate(nullptr, erase);
}

void TWindow::InvalidateRect(const TRect& rect, bool erase) {
    if (!handle_) return;
    plat::Rect r(rect);
    handle_->Invalidate(&r, erase);
}

void TWindow::SetBkgndColor(plat::COLORREF colour) {
    background_ = colour;
    if (handle_) handle_->SetBackground(colour);
}

bool TWindow::SetCursor(TModule*, unsigned cursorId) {
    cursor_ = cursorId;
    if (handle_)
        handle_->SetCursor(cursorId == IDC_WAIT ? plat::CursorShape::Wait
                                                : plat::CursorShape::Arrow);
    return true;
}

void TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    if (!handle_) return;
    TRect before = GetClientRect();
    handle_->Move({x, y, x + w, y + h});
    TRect after = GetClientRect();
    if (before.Size() != after.Size()) EvSize(after.Size());
    if (repaint) Invalidate(true);
}

void TWindow::MoveWindow(const TRect& r, bool repaint) {
    MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint);
}

TRect TWindow::GetWindowRect() const {
    if (!handle_) return TRect(AttrRect());
    return TRect(handle_->WindowRect());
}

TRect TWindow::GetClientRect() const {
    if (!handle_) return TRect(0, 0, Attr.W, Attr.H);
    return TRect(handle_->ClientRect());
}

TPoint TWindow::ClientToScreen(const TPoint& p) const {
    if (!handle_) return p;
    plat::Point s = handle_->ClientToScreen({p.x, p.y});
    return {s.x, s.y};
}

bool TWindow::Show(int cmdShow) {
    bool was = IsWindowVisible();
    if (cmdShow == SW_HIDE)
        Attr.Style &= ~static_cast<uint32_t>(WS_VISIBLE);
    else
        Attr.Style |= WS_VISIBLE;
    if (handle_) handle_->Show(cmdShow != SW_HIDE);
    return was;
}

bool TWindow::IsWindowVisible() const {
    return handle_ && handle_->IsShowing();
}

bool TWindow::IsWindowEnabled() const {
    return handle_ && handle_->IsEnabled();
}

void TWindow::SetFocus() {
    if (handle_) plat::TheWindowManager().SetFocus(handle_.get());
}

bool TWindow::HasFocus() const {
    return handle_ && plat::TheWindowManager().Focus() == handle_.get();
}

void TWindow::SetCapture() {
    if (handle_) plat::TheWindowManager().SetCapture(handle_.get());
}

void TWindow::ReleaseCapture() {
    if (handle_ && plat::TheWindowManager().Capture() == handle_.get())
        plat::TheWindowManager().ReleaseCapture();
}

bool TWindow::SetTimer(unsigned timerId, unsigned timeout) {
    if (!handle_) return false;
    handle_->SetTimer(timerId, timeout);
    return true;
}

bool TWindow::KillTimer(unsigned timerId) {
    if (!handle_) return false;
    bool had = handle_->HasTimer(timerId);
    handle_->KillTimer(timerId);
    return had;
}

void TWindow::SetStyle(uint32_t style) {
    Attr.Style = style;
    if (handle_) handle_->SetStyle(style & ~static_cast<uint32_t>(WS_VISIBLE));
}

TModule* TWindow::GetModule() const {
    if (module_) return module_;
    if (Parent) return Parent->GetModule();
    TApplication* app = GetApplication();
    return app ? app : &TModule::Program();
}

TApplication* TWindow::GetApplication() const {
    return TApplication::Current();
}

void TWindow::HandleMessage(plat::Window&, const plat::Message& m) {
    TPoint p{m.pt.x, m.pt.y};
    switch (m.type) {
        case plat::MsgType::MouseMove:
            EvMouseMove(0, p);
            break;
        case plat::MsgType::MouseLeave:
            EvMouseLeave();
            break;
        case plat::MsgType::LButtonDown:
            EvLButtonDown(MK_LBUTTON, p);
            break;
        case plat::MsgType::LButtonUp:
            EvLButtonUp(0, p);
            break;
        case plat::MsgType::Timer:
            EvTimer(m.id);
            break;
        case plat::MsgType::KeyDown:
            if (m.key == plat::KeyF1)
                EvHelp();
            else
                EvKeyDown(static_cast<unsigned>(m.key));
            break;
        case plat::MsgType::MouseWheel:
            EvMouseWheel(m.wheel, p);
            break;
        case plat::MsgType::KeyUp:
            EvKeyUp(static_cast<unsigned>(m.key));
            break;
        case plat::MsgType::Close:
            EvClose();
            break;
        case plat::MsgType::Posted:
            EvPosted(m.id, m.param);
            break;
        case plat::MsgType::Act:
            EvAct(static_cast<int>(m.param));
            break;
        default:
            break;
    }
}

void TWindow::HandlePaint(plat::Window&, const plat::PaintRequest& request) {
    TRect rect(request.rect);
    TPaintDC dc(*this, rect);
    Paint(dc, request.erase, rect);
}

void TWindow::HandleFocus(plat::Window&, bool gained) {
    if (gained)
        EvSetFocus();
    else
        EvKillFocus();
}
