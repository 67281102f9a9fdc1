#include "framework/Dialog.h"

#include <algorithm>
#include <string_view>

#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Controls.h"
#include "platform/core/Backend.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/Look.h"
#include "platform/text/Translate.h"

namespace look = plat::look;

namespace {
bool Is(const char* a, std::string_view b) {
    return a && plat::EqualsNoCase(a, b);
}
}  // namespace

// In the dialog's module; a module that carries only pictures leaves it to the application's.
const res::DialogTemplate* TDialog::FindTemplate(int resId) const {
    if (const res::DialogTemplate* t = GetModule()->FindDialogTemplate(resId)) return t;
    TApplication* app = GetApplication();
    return app ? app->FindDialogTemplate(resId) : nullptr;
}

TDialog::TDialog(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), template_(FindTemplate(resId)) {
    if (template_ && template_->fontName)
        font_ = std::make_unique<TFont>(template_->fontPoints);
    else
        font_ = std::make_unique<TFont>(plat::Font());
    // The base units as the original platform took them: the average width of the letters
    // and the height of a line.
    const plat::Font& f = font_->Platform();
    baseX_ = (f.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx + 26) / 52;
    baseY_ = f.Height();
    Attr.Style = template_ ? template_->style : WS_POPUP;
    if (template_ && template_->caption) Title = plat::Tr(template_->caption);
    PlaceFromTemplate();
    SetBkgndColor(look::kFace);
}

void TDialog::PlaceFromTemplate() {
    if (!template_) return;
    TRect r = MapDialogRect(template_->x, template_->y, template_->w, template_->h);
    Attr.X = r.left;
    Attr.Y = r.top;
    Attr.W = r.Width() + 2 * BorderWidth();
    Attr.H = r.Height() + CaptionHeight() + 2 * BorderWidth();
}

void TDialog::SetBaseUnits(int cx, int cy) {
    baseX_ = cx;
    baseY_ = cy;
    PlaceFromTemplate();
}

TDialog::~TDialog() = default;

TRect TDialog::MapDialogRect(int x, int y, int w, int h) const {
    int px = x * baseX_ / 4, py = y * baseY_ / 8;
    return TRect(px, py, px + w * baseX_ / 4, py + h * baseY_ / 8);
}

int TDialog::CaptionHeight() const {
    return (Attr.Style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
}

int TDialog::BorderWidth() const {
    if (Attr.Style & (res::kDsModalFrame | WS_THICKFRAME)) return 4;
    return (Attr.Style & WS_BORDER) ? 1 : 0;
}

void TDialog::CreateHandle() {
    handle_ = std::make_unique<plat::Window>(this, nullptr, AttrRect(),
                                             Attr.Style & ~static_cast<uint32_t>(WS_VISIBLE));
    int b = BorderWidth();
    handle_->SetInsets({b, b + CaptionHeight(), b, b});
}

TWindow* TDialog::ChildWithId(int id) const {
    for (TWindow* c : Children())
        if (c->GetId() == id) return c;
    return nullptr;
}

void TDialog::CreateTemplateControls() {
    if (!template_) return;
    auto make = [this](const res::DialogItem& item) {
        TRect r = MapDialogRect(item.x, item.y, item.w, item.h);
        TControl* control = nullptr;
        // A control the program bound to this id takes the template's place, text and style.
        if (item.id > 0) {
            for (TWindow* c : Children()) {
                auto* b = dynamic_cast<TBoundControl*>(c);
                if (b && b->IsBound() && b->GetId() == item.id && !b->IsCreated()) {
                    b->Attr.X = r.left;
                    b->Attr.Y = r.top;
                    b->Attr.W = r.Width();
                    b->Attr.H = r.Height();
                    b->Attr.Style = WS_CHILD | WS_VISIBLE | item.style;
                    if (b->Title.empty() && item.text) b->Title = plat::Tr(item.text);
                    control = b;
                    break;
                }
            }
        }
        if (!control) {
            const std::string text = item.text ? plat::Tr(item.text) : std::string();
            if (Is(item.className, res::kButtonClass)) {
                bool isDefault = (item.style & res::kBsTypeMask) == res::kBsDefPushButton;
                control = new TButton(this, item.id, text.c_str(), r.left, r.top, r.Width(),
                                      r.Height(), isDefault);
            } else if (Is(item.className, res::kBorCheckClass)) {
                control = new TCheckBox(this, item.id, text.c_str(), r.left, r.top, r.Width(),
                                        r.Height());
            } else if (Is(item.className, res::kBorShadeClass)) {
                control =
                    new TShade(this, item.id, r.left, r.top, r.Width(), r.Height(), item.style);
            } else {
                control =
                    new TStatic(this, item.id, text.c_str(), r.left, r.top, r.Width(), r.Height());
            }
            control->Attr.Style |= item.style;
        }
        control->SetFont(*font_);
        // A translation that needs more room than the English had takes what the layout
        // leaves it; the English keeps its place to the pixel.
        if (item.room > item.w && item.text && plat::TrFind({}, item.text)) {
            const int room = MapDialogRect(item.x, item.y, item.room, item.h).Width();
            const int needed = std::min(control->NeededWidth(), room);
            if (needed > control->Attr.W) control->Attr.W = needed;
        }
        return control;
    };
    // The shading lies under everything else, whatever its place in the template.
    std::vector<TControl*> shades;
    for (const res::DialogItem& item : template_->items) {
        TControl* c = make(item);
        if (Is(item.className, res::kBorShadeClass)) shades.push_back(c);
    }
    for (TControl* c : shades) c->Create();
}

void TDialog::SetupWindow() {
    CreateTemplateControls();
    TWindow::SetupWindow();
}

int TDialog::Execute() {
    if (!template_) return IDCANCEL;
    Attr.Style |= WS_VISIBLE;
    if (!IsCreated() && !Create()) return IDCANCEL;
    if (!handle_->IsVisible()) handle_->Show(true);
    plat::WindowManager& sys = plat::TheWindowManager();
    plat::Window* owner = Parent && Parent->GetHandle() ? Parent->GetHandle()->TopLevel() : nullptr;
    bool ownerWasEnabled = owner && owner->IsEnabled();
    if (owner) owner->Enable(false);
    focusControl_ = nullptr;
    cues_ = false;
    running_ = true;
    sys.SetFocus(handle_.get());
    result_ = IDCANCEL;
    bool ok = plat::RunModalLoop([this] { return !running_; },
                                 [this](const plat::Message& m) { return PreTranslateMessage(m); });
    if (!ok) result_ = IDCANCEL;
    running_ = false;
    if (owner && ownerWasEnabled) owner->Enable(true);
    Destroy();
    focusControl_ = nullptr;
    return result_;
}

void TDialog::CloseWindow(int retVal) {
    if (!running_) {
        TWindow::CloseWindow(retVal);
        return;
    }
    if (!CanClose()) return;
    EndDialog(retVal);
}

void TDialog::EndDialog(int retVal) {
    if (running_) {
        result_ = retVal;
        running_ = false;
    } else {
        Destroy();
    }
}

void TDialog::EvCommand(int id, unsigned) {
    if (id == IDOK)
        CmOk();
    else if (id == IDCANCEL)
        CmCancel();
}

void TDialog::CmOk() {
    CloseWindow(IDOK);
}
void TDialog::CmCancel() {
    EndDialog(IDCANCEL);
}

void TDialog::EvChildNotify(TWindow& child, unsigned code) {
    EvCommand(child.GetId(), code);
}

int TDialog::DefaultId() const {
    for (TWindow* c : Children())
        if (auto* b = dynamic_cast<TButton*>(c); b && b->ShowsAsDefault()) return b->GetId();
    return IDOK;
}

std::vector<TControl*> TDialog::TabOrder() const {
    std::vector<TControl*> order;
    for (TWindow* c : Children()) {
        auto* control = dynamic_cast<TControl*>(c);
        if (control && control->TakesFocus() && control->IsWindowVisible() &&
            control->IsWindowEnabled())
            order.push_back(control);
    }
    std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
        plat::Rect ra = a->GetHandle()->RelativeRect(), rb = b->GetHandle()->RelativeRect();
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return order;
}

void TDialog::MoveFocus(bool back) {
    std::vector<TControl*> order = TabOrder();
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), focusControl_);
    size_t n = order.size();
    size_t next = 0;
    if (it == order.end())
        next = back ? n - 1 : 0;
    else
        next = (static_cast<size_t>(it - order.begin()) + (back ? n - 1 : 1)) % n;
    order[next]->SetFocus();
}

void TDialog::InvalidateButtons() {
    for (TWindow* c : Children())
        if (dynamic_cast<TButton*>(c)) c->Invalidate(false);
}

void TDialog::ShowKeyboardCues() {
    if (cues_) return;
    cues_ = true;
    InvalidateButtons();
    if (focusControl_) focusControl_->Invalidate(false);
}

void TDialog::EvSetFocus() {
    std::vector<TControl*> order = TabOrder();
    if (std::find(order.begin(), order.end(), focusControl_) != order.end())
        focusControl_->SetFocus();
    else if (!order.empty())
        order.front()->SetFocus();
}

// Which button shows as the default may change with the focus.
void TDialog::EvChildFocus(TWindow& child) {
    focusControl_ = dynamic_cast<TControl*>(&child);
    if (cues_) InvalidateButtons();
}

bool TDialog::PreTranslateMessage(const plat::Message& m) {
    if (m.type != plat::MsgType::KeyDown || !handle_ || !m.window) return false;
    if (m.window->TopLevel() != handle_.get()) return false;
    switch (m.key) {
        case plat::KeyTab:
        case plat::KeyLeft:
        case plat::KeyRight:
        case plat::KeyUp:
        case plat::KeyDown:
        case plat::KeyPageUp:
        case plat::KeyPageDown:
        case plat::KeyHome:
        case plat::KeyEnd:
        case plat::KeySpace:
            ShowKeyboardCues();
            break;
        default:
            break;
    }
    if (m.key == plat::KeyTab) {
        MoveFocus(m.shift);
        return true;
    }
    if (m.key == plat::KeyEscape) {
        EvCommand(IDCANCEL, BN_CLICKED);
        return true;
    }
    if (m.key == plat::KeyEnter) {
        EvCommand(DefaultId(), BN_CLICKED);
        return true;
    }
    return false;
}

void TDialog::HandlePaint(plat::Window& window, const plat::PaintRequest& request) {
    if (&window == handle_.get()) PaintFrame();
    TWindow::HandlePaint(window, request);
}

// A modal frame: the frame's line outside, a face band lit on its top and left and lined with
// shadow inside, and the caption bar with the title.
void TDialog::PaintFrame() {
    int b = BorderWidth(), cap = CaptionHeight();
    if (!handle_ || (b == 0 && cap == 0)) return;
    plat::Surface* s = handle_->OwnSurface();
    if (!s) return;
    plat::WholeSurface target(*s);
    plat::DC dc(target);
    int w = s->Width(), h = s->Height();
    plat::DrawFrame(dc, {0, 0, w, h}, look::kFrame);
    if (b > 1) {
        for (int i = 1; i < b - 1; ++i) plat::DrawFrame(dc, {i, i, w - i, h - i}, look::kFace);
        plat::DrawTopLeft(dc, {1, 1, w - 1, h - 1}, look::kHighlight);
        plat::DrawFrame(dc, {b - 1, b - 1, w - b + 1, h - b + 1}, look::kShadow);
    }
    if (cap > 0) plat::DrawCaption(dc, {b, b, w - b, b + cap}, Title);
}
