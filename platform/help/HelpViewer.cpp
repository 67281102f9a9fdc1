#include "platform/help/HelpViewer.h"

#include <algorithm>
#include <utility>

#include "platform/core/Backend.h"
#include "platform/core/System.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Look.h"

namespace plat {

namespace {

const COLORREF kLink = RGB(0, 128, 0);
constexpr int kToolbar = 30;

constexpr HelpViewer::ButtonId kButtons[] = {
    HelpViewer::ButtonId::Contents, HelpViewer::ButtonId::Back, HelpViewer::ButtonId::Up,
    HelpViewer::ButtonId::Down, HelpViewer::ButtonId::Close};

const char* ButtonText(HelpViewer::ButtonId id) {
    switch (id) {
        case HelpViewer::ButtonId::Contents:
            return "Contents";
        case HelpViewer::ButtonId::Back:
            return "Back";
        case HelpViewer::ButtonId::Up:
            return "Up";
        case HelpViewer::ButtonId::Down:
            return "Down";
        case HelpViewer::ButtonId::Close:
            return "Close";
    }
    return "";
}

}  // namespace

HelpViewer::HelpViewer(std::string caption, std::optional<HelpFile> file, std::string notice,
                       std::function<void()> close)
    : caption_(std::move(caption)),
      file_(std::move(file)),
      notice_(std::move(notice)),
      close_(std::move(close)) {
    // Centred on the screen, the main window's client area.
    Rect screen{0, 0, 640, 480};
    if (Window* main = System().MainWindow()) screen = main->ClientRect();
    int x = std::max(0, (screen.Width() - kWidth) / 2);
    int y = std::max(0, (screen.Height() - kHeight) / 2);
    window_ = std::make_unique<Window>(this, nullptr, Rect{x, y, x + kWidth, y + kHeight},
                                       WS_POPUP | WS_CAPTION);
    window_->SetInsets({kBorder, kBorder + kCaption, kBorder, kBorder});
    if (file_) topic_ = &file_->Contents();
    Layout();
    window_->Show(true);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::Show(const HelpTopic* topic) {
    topic_ = topic;
    scroll_ = 0;
    Layout();
    window_->Invalidate(nullptr, true);
}

void HelpViewer::ShowContents() {
    if (!file_) return;
    if (topic_ != &file_->Contents() && topic_) history_.push_back(topic_);
    Show(&file_->Contents());
}

bool HelpViewer::ShowTopic(std::string_view id) {
    if (!file_) return false;
    const HelpTopic* t = file_->Find(id);
    if (!t) return false;
    if (topic_) history_.push_back(topic_);
    Show(t);
    return true;
}

bool HelpViewer::Back() {
    if (history_.empty()) return false;
    const HelpTopic* t = history_.back();
    history_.pop_back();
    Show(t);
    return true;
}

void HelpViewer::Layout() {
    int width = TextArea().Width();
    layout_ =
        topic_ ? LayoutHelpTopic(*topic_, fonts_, width) : LayoutHelpNotice(notice_, fonts_, width);
    scroll_ = std::clamp(scroll_, 0, MaxScroll());
}

Rect HelpViewer::TextArea() const {
    Rect c = window_->ClientRect();
    return {0, kToolbar, c.right, c.bottom};
}

int HelpViewer::MaxScroll() const {
    return std::max(0, layout_.height - TextArea().Height());
}

void HelpViewer::ScrollTo(int pos) {
    int p = std::clamp(pos, 0, MaxScroll());
    if (p == scroll_) return;
    scroll_ = p;
    window_->Invalidate(nullptr, false);
}

Rect HelpViewer::ButtonRect(ButtonId id) const {
    int w = window_->ClientRect().Width();
    switch (id) {
        case ButtonId::Contents:
            return {6, 4, 6 + 76, 26};
        case ButtonId::Back:
            return {88, 4, 88 + 60, 26};
        case ButtonId::Up:
            return {w - 6 - 60 - 6 - 40 - 4 - 40, 4, w - 6 - 60 - 6 - 40 - 4, 26};
        case ButtonId::Down:
            return {w - 6 - 60 - 6 - 40, 4, w - 6 - 60 - 6, 26};
        case ButtonId::Close:
            return {w - 6 - 60, 4, w - 6, 26};
    }
    return {};
}

bool HelpViewer::ButtonEnabled(ButtonId id) const {
    switch (id) {
        case ButtonId::Contents:
            return file_.has_value();
        case ButtonId::Back:
            return CanGoBack();
        case ButtonId::Up:
            return scroll_ > 0;
        case ButtonId::Down:
            return scroll_ < MaxScroll();
        case ButtonId::Close:
            return true;
    }
    return false;
}

Rect HelpViewer::LinkOnScreen(std::string_view target) const {
    Rect area = TextArea();
    for (const Line& l : layout_.lines) {
        if (l.target != target) continue;
        Rect r = l.rect.OffsetBy(0, area.top - scroll_);
        if (r.Intersect(area) == r) {
            Point o = window_->ClientToScreen({0, 0});
            return r.OffsetBy(o.x, o.y);
        }
    }
    return {};
}

std::string HelpViewer::LinkAt(Point client) const {
    Rect area = TextArea();
    if (!area.Contains(client)) return {};
    Point p{client.x, client.y - area.top + scroll_};
    std::string found;
    for (const Line& l : layout_.lines)
        if (!l.target.empty() && l.rect.Contains(p)) found = l.target;
    return found;
}

void HelpViewer::HandlePaint(Window&, const PaintRequest&) {
    Paint();
}

void HelpViewer::Paint() {
    Surface* s = window_->OwnSurface();
    if (!s) return;
    WholeSurface whole(*s);
    DC frame(whole);
    int w = s->Width(), h = s->Height();
    DrawFrame(frame, {0, 0, w, h}, look::kFrame);
    DrawFrame(frame, {1, 1, w - 1, h - 1}, look::kFace);
    DrawCaption(frame, {kBorder, kBorder, w - kBorder, kBorder + kCaption}, caption_);

    DC dc(*window_);
    Rect client = window_->ClientRect();
    dc.FillRect({0, 0, client.right, kToolbar - 1}, Brush::Solid(look::kFace));
    dc.FillRect({0, kToolbar - 1, client.right, kToolbar}, Brush::Solid(look::kShadow));
    dc.SelectFont(fonts_.body);
    dc.SetBkMode(TRANSPARENT);
    for (ButtonId id : kButtons) {
        Rect r = ButtonRect(id);
        bool down = pressedButton_ == id;
        dc.FillRect(r, Brush::Solid(look::kFace));
        DrawFrame(dc, r, look::kFrame);
        Rect inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        if (down)
            DrawPressed(dc, inside);
        else
            DrawRaised(dc, inside);
        dc.SetTextColor(ButtonEnabled(id) ? look::kText : look::kGrayText);
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        const char* text = ButtonText(id);
        int shift = down ? 1 : 0;
        dc.TextOut((r.left + r.right) / 2 + shift,
                   (r.top + r.bottom - dc.GetTextExtent(text).cy) / 2 + shift, text);
    }

    Rect area = TextArea();
    dc.FillRect(area, Brush::Solid(look::kWindow));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const Line& l : layout_.lines) {
        Rect r = l.rect.OffsetBy(0, area.top - scroll_);
        if (r.bottom <= area.top || r.top >= area.bottom) continue;
        const Font& font = FontOf(l, fonts_);
        dc.SelectFont(font);
        dc.SetTextColor(l.target.empty() ? look::kText : kLink);
        dc.ExtTextOut(r.left, r.top, area, l.text);
        if (!l.target.empty()) {
            dc.SelectPen(Pen::Solid(kLink));
            int uy = r.top + font.Ascent() + 1;
            if (uy >= area.top && uy < area.bottom) {
                dc.MoveTo(r.left + (l.text[0] == ' ' ? font.Extent(" ").cx : 0), uy);
                dc.LineTo(r.right, uy);
            }
        }
    }
}

void HelpViewer::Press(ButtonId id) {
    if (!ButtonEnabled(id)) return;
    int page = std::max(TextArea().Height() - fonts_.body.Height(), fonts_.body.Height());
    switch (id) {
        case ButtonId::Contents:
            ShowContents();
            break;
        case ButtonId::Back:
            Back();
            break;
        case ButtonId::Up:
            ScrollTo(scroll_ - page);
            break;
        case ButtonId::Down:
            ScrollTo(scroll_ + page);
            break;
        case ButtonId::Close:
            close_();
            break;  // this object is gone afterwards
    }
}

void HelpViewer::HandleMessage(Window&, const Message& m) {
    switch (m.type) {
        case MsgType::LButtonDown: {
            System().SetFocus(window_.get());
            window_->BringToTop();
            pressedButton_.reset();
            for (ButtonId id : kButtons)
                if (ButtonRect(id).Contains(m.pt)) pressedButton_ = id;
            if (pressedButton_) {
                pressedLink_.clear();
                System().SetCapture(window_.get());
                window_->Invalidate(nullptr, false);
                break;
            }
            pressedLink_ = LinkAt(m.pt);
            break;
        }
        case MsgType::LButtonUp: {
            if (System().Capture() == window_.get()) System().ReleaseCapture();
            if (pressedButton_) {
                ButtonId id = *pressedButton_;
                pressedButton_.reset();
                window_->Invalidate(nullptr, false);
                if (ButtonRect(id).Contains(m.pt))
                    Press(id);  // may close the viewer: return at once
                return;
            }
            std::string link = std::exchange(pressedLink_, {});
            if (!link.empty() && LinkAt(m.pt) == link) ShowTopic(link);
            break;
        }
        case MsgType::KeyDown: {
            int line = fonts_.body.Height();
            int page = std::max(TextArea().Height() - line, line);
            switch (m.key) {
                case KeyUp:
                    ScrollTo(scroll_ - line);
                    break;
                case KeyDown:
                    ScrollTo(scroll_ + line);
                    break;
                case KeyPageUp:
                    ScrollTo(scroll_ - page);
                    break;
                case KeyPageDown:
                case KeySpace:
                    ScrollTo(scroll_ + page);
                    break;
                case KeyHome:
                    ScrollTo(0);
                    break;
                case KeyEnd:
                    ScrollTo(MaxScroll());
                    break;
                case KeyBackspace:
                    Back();
                    break;
                case KeyEscape:
                    close_();
                    return;  // this object is gone
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace plat
