#include "framework/Frame.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/Gdi.h"
#include "platform/core/WindowManager.h"

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool,
                           TModule* module)
    : TWindow(parent, title, module), clientWnd_(clientWnd) {
    // The framework's default frame: overlapped, sizable, clipping its children.
    Attr.Style =
        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    if (clientWnd_) {
        clientWnd_->SetParent(this);
        clientWnd_->Attr.Style |= WS_CHILD | WS_VISIBLE;
    }
}

bool TFrameWindow::IsMainWindow() const {
    TApplication* app = GetApplication();
    return app && app->GetMainWindow() == this;
}

void TFrameWindow::CreateHandle() {
    if (Attr.W == CW_USEDEFAULT) Attr.W = 640;
    if (Attr.H == CW_USEDEFAULT) Attr.H = kFrameOuterHeight;
    if (Attr.X == CW_USEDEFAULT) Attr.X = 0;
    if (Attr.Y == CW_USEDEFAULT) Attr.Y = 0;
    TWindow::CreateHandle();
    if (IsMainWindow()) {
        plat::TheWindowManager().SetScreenTitle(Title);
        handle_->MakeMainWindow(0);
    }
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    if (IsMainWindow()) {
        int caption = std::max(0, kFrameOuterHeight - kClientWindowHeight - TopDecorationHeight());
        handle_->MakeMainWindow(caption);
    }
    ApplyIcon();
    Layout();
}

void TFrameWindow::EvSize(const TSize&) {
    Layout();
}

void TFrameWindow::Layout() {
    if (!clientWnd_ || !IsCreated()) return;
    TRect client = GetClientRect();
    int top = TopDecorationHeight();
    clientWnd_->MoveWindow(0, top, client.Width(), std::max(0, client.Height() - top));
}

bool TFrameWindow::SetIcon(TModule* module, unsigned resId) {
    iconModule_ = module ? module : GetModule();
    iconId_ = resId;
    if (IsCreated()) ApplyIcon();
    return true;
}

// The icon goes to the desktop when this is the main window and the resource exists.
void TFrameWindow::ApplyIcon() {
    if (!iconModule_ || !IsMainWindow()) return;
    TBitmap icon(*iconModule_, iconId_, "ICON");
    if (icon.IsValid()) plat::TheWindowManager().SetScreenIcon(icon.Surface());
}

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool,
                                 TModule* module)
    : TFrameWindow(parent, title, clientWnd, false, module) {}

void TDecoratedFrame::Insert(TWindow& decoration, TLocation) {
    decoration.SetParent(this);
    decoration.Attr.Style |= WS_CHILD | WS_VISIBLE;
    top_.push_back(&decoration);
    if (IsCreated()) {
        decoration.Create();
        Layout();
    }
}

int TDecoratedFrame::TopDecorationHeight() const {
    int h = 0;
    for (TWindow* w : top_)
        if (auto* d = dynamic_cast<TDecoration*>(w)) h += d->DesiredHeight();
    return h;
}

void TFrameWindow::HandleMessage(plat::Window& window, const plat::Message& m) {
    const bool key = m.type == plat::MsgType::KeyDown || m.type == plat::MsgType::KeyUp;
    if (key && &window == handle_.get() && clientWnd_ && clientWnd_->GetHandle()) {
        plat::Message forwarded = m;
        forwarded.window = clientWnd_->GetHandle();
        clientWnd_->HandleMessage(*clientWnd_->GetHandle(), forwarded);
        return;
    }
    TWindow::HandleMessage(window, m);
}

void TDecoratedFrame::Layout() {
    if (!IsCreated()) return;
    TRect client = GetClientRect();
    int y = 0;
    for (TWindow* w : top_) {
        int h = 0;
        if (auto* d = dynamic_cast<TDecoration*>(w)) h = d->DesiredHeight();
        w->MoveWindow(0, y, client.Width(), h);
        y += h;
    }
    if (TWindow* c = GetClientWindow())
        c->MoveWindow(0, y, client.Width(), std::max(0, client.Height() - y));
}
