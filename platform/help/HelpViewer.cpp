#include "platform/help/HelpViewer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/core/Backend.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Look.h"
#include "platform/text/Translate.h"

namespace plat {

namespace {

// The screen the viewer lives on: the main window's client area (640 × 480 before there is one).
Rect ScreenArea() {
    if (Window* main = TheWindowManager().MainWindow()) return main->ClientRect();
    return {0, 0, 640, 480};
}

const COLORREF kLink = RGB(0, 128, 0);

// A screen reader's Act on the viewer: this plus a link's place follows that link; 1 and up
// press the buttons of kButtons, in its order.
constexpr int kSpokenLink = 100;

constexpr HelpViewer::ButtonId kButtons[] = {
    HelpViewer::ButtonId::Contents, HelpViewer::ButtonId::Back,  HelpViewer::ButtonId::Up,
    HelpViewer::ButtonId::Down,     HelpViewer::ButtonId::Close, HelpViewer::ButtonId::Program};

// The buttons' widths in the viewer's layout; a longer text makes its button wider by this
// margin round it.
int LaidOutWidth(HelpViewer::ButtonId id) {
    switch (id) {
        case HelpViewer::ButtonId::Contents:
        case HelpViewer::ButtonId::Program:
            return 76;
        case HelpViewer::ButtonId::Back:
        case HelpViewer::ButtonId::Close:
            return 60;
        case HelpViewer::ButtonId::Up:
        case HelpViewer::ButtonId::Down:
            return 40;
    }
    return 0;
}
constexpr int kButtonMargin = 12;

const char* ButtonText(HelpViewer::ButtonId id) {
    switch (id) {
        case HelpViewer::ButtonId::Contents:
            return N_("Contents");
        case HelpViewer::ButtonId::Back:
            return N_("Back");
        case HelpViewer::ButtonId::Up:
            return N_("Up");
        case HelpViewer::ButtonId::Down:
            return N_("Down");
        case HelpViewer::ButtonId::Close:
            return N_("Close");
        case HelpViewer::ButtonId::Program:
            return "";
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
    // Centred on the screen.
    const Rect screen = ScreenArea();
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

// Laid out to the whole width first; a text longer than the area takes the scroll bar's
// strip off its width and is laid out again (only longer for it).
void HelpViewer::Layout() {
    auto layOut = [this] {
        int width = TextArea().Width();
        layout_ = topic_ ? LayoutHelpTopic(*topic_, fonts_, width)
                         : LayoutHelpNotice(notice_, fonts_, width);
    };
    scrollBar_ = false;
    layOut();
    if (layout_.height > TextArea().Height()) {
        scrollBar_ = true;
        layOut();
    }
    scroll_ = std::clamp(scroll_, 0, MaxScroll());
}

Rect HelpViewer::TextArea() const {
    Rect c = window_->ClientRect();
    return {0, kToolbar, c.right - (scrollBar_ ? kScrollBar : 0), c.bottom};
}

int HelpViewer::MaxScroll() const {
    return std::max(0, layout_.height - TextArea().Height());
}

int HelpViewer::LineStep() const {
    return fonts_.body.Height();
}

int HelpViewer::PageStep() const {
    return std::max(TextArea().Height() - LineStep(), LineStep());
}

Rect HelpViewer::CaptionRect() const {
    return {0, -kCaption, window_->ClientRect().right, 0};
}

void HelpViewer::ScrollTo(int pos) {
    int p = std::clamp(pos, 0, MaxScroll());
    if (p == scroll_) return;
    scroll_ = p;
    window_->Invalidate(nullptr, false);
}

// A button's label in the language in use.
std::string HelpViewer::ButtonLabel(ButtonId id) const {
    return Tr(id == ButtonId::Program ? programLabel_ : ButtonText(id));
}

// Contents, Back and the program's button from the left, 6 pixels apart; Up, Down and Close
// from the right, Close 6 pixels in from the edge and from Down, Down 4 from Up.
Rect HelpViewer::ButtonRect(ButtonId id) const {
    if (id == ButtonId::Program && !programAction_) return {};
    const auto width = [this](ButtonId b) {
        return std::max(LaidOutWidth(b), fonts_.body.Extent(ButtonLabel(b)).cx + kButtonMargin);
    };
    int left = 6;
    for (ButtonId b : {ButtonId::Contents, ButtonId::Back, ButtonId::Program}) {
        if (b == id) return {left, 4, left + width(b), 26};
        left += width(b) + 6;
    }
    int right = window_->ClientRect().Width() - 6;
    for (ButtonId b : {ButtonId::Close, ButtonId::Down, ButtonId::Up}) {
        if (b == id) return {right - width(b), 4, right, 26};
        right -= width(b) + (b == ButtonId::Close ? 6 : 4);
    }
    return {};
}

void HelpViewer::SetProgramButton(std::string label, std::function<void()> action) {
    programLabel_ = std::move(label);
    programAction_ = std::move(action);
    window_->Invalidate(nullptr, false);
}

void HelpViewer::Reload(std::string caption, std::optional<HelpFile> file, std::string notice) {
    const std::string shown = topic_ ? topic_->id : std::string();
    std::vector<std::string> back;
    for (const HelpTopic* t : history_) back.push_back(t->id);
    caption_ = std::move(caption);
    file_ = std::move(file);
    notice_ = std::move(notice);
    history_.clear();
    topic_ = nullptr;
    if (file_) {
        for (const std::string& id : back)
            if (const HelpTopic* t = file_->Find(id)) history_.push_back(t);
        topic_ = file_->Find(shown);
        if (!topic_) topic_ = &file_->Contents();
    }
    Layout();  // which keeps the scroll position within the new text
    window_->Invalidate(nullptr, true);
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
        case ButtonId::Program:
            return static_cast<bool>(programAction_);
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
        if (r.Empty()) continue;
        bool down = pressedButton_ == id;
        DrawFramedButton(dc, r, down);
        dc.SetTextColor(ButtonEnabled(id) ? look::kText : look::kGrayText);
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        const std::string text = ButtonLabel(id);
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
    if (scrollBar_) PaintScrollBar(dc);
}

void HelpViewer::Press(ButtonId id) {
    if (!ButtonEnabled(id)) return;
    int page = PageStep();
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
        case ButtonId::Program: {
            // The action may run a dialog of its own and reload this viewer meanwhile.
            std::function<void()> action = programAction_;
            action();
            break;
        }
    }
}

void HelpViewer::BeginMove(Point client) {
    moveFrom_ = window_->ClientToScreen(client);
    moveRect_ = window_->WindowRect();
    TheWindowManager().SetCapture(window_.get());
}

// The caption stays on the screen, so that the viewer can always be taken back.
void HelpViewer::MoveBy(Point screen) {
    const Rect area = ScreenArea();
    const int keep = 40;
    int w = moveRect_.Width(), h = moveRect_.Height();
    int x = std::clamp(moveRect_.left + screen.x - moveFrom_->x, keep - w, area.right - keep);
    int y = std::clamp(moveRect_.top + screen.y - moveFrom_->y, area.top,
                       std::max(area.top, area.bottom - kBorder - kCaption));
    window_->Move({x, y, x + w, y + h});
}

void HelpViewer::HandleMessage(Window&, const Message& m) {
    switch (m.type) {
        case MsgType::LButtonDown:
            PointerDown(m.pt);
            break;
        case MsgType::MouseMove:
            if (moveFrom_)
                MoveBy(window_->ClientToScreen(m.pt));
            else if (heldPart_)
                DragScrollBar(m.pt);
            break;
        case MsgType::Timer:
            if (m.id == kRepeatTimer) RepeatScrollBar();
            break;
        case MsgType::LButtonUp:
            PointerUp(m.pt);  // may close the viewer
            break;
        case MsgType::MouseWheel:
            ScrollTo(scroll_ - m.wheel * kWheelLines * LineStep());
            break;
        case MsgType::KeyDown:
            Key(m.key);  // may close the viewer
            break;
        case MsgType::Act:
            if (m.param >= kSpokenLink) {
                // A link is said with the number of its line in the layout.
                const auto i = static_cast<size_t>(m.param - kSpokenLink);
                if (i < Lines().size() && !Lines()[i].target.empty())
                    ShowTopic(std::string(Lines()[i].target));
            } else if (m.param >= 1 && m.param <= static_cast<intptr_t>(std::size(kButtons))) {
                Press(kButtons[m.param - 1]);  // may close the viewer
            }
            break;
        default:
            break;
    }
}

// The text in paragraphs (a blank line apart), each link a button of its own; the buttons
// that do something beside the scroll bar's.
bool HelpViewer::Describe(SpokenWindow& out) {
    // Named with its topic, so that a topic that opens is read out as a dialog that opens.
    out.title = topic_ && topic_->title != caption_ ? caption_ + " - " + topic_->title : caption_;
    out.dialog = true;
    const Rect area = TextArea();
    const Point middle =
        window_->ClientToScreen({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    SpokenControl control;
    control.rect = {middle.x, middle.y, middle.x + 1, middle.y + 1};
    std::string words;
    auto flush = [&] {
        if (words.empty()) return;
        control.kind = SpokenControl::Kind::Text;
        control.text = std::exchange(words, {});
        control.value = 0;
        out.controls.push_back(control);
    };
    int rowBottom = INT32_MIN;
    for (const Line& line : Lines()) {
        if (line.title) continue;  // the dialog's name says it
        if (line.rect.top > rowBottom + 2 || line.heading) flush();
        rowBottom = std::max(rowBottom, line.rect.bottom);
        if (line.target.empty()) {
            if (!words.empty() && words.back() != ' ') words += ' ';
            words += line.text;
            continue;
        }
        flush();
        control.kind = SpokenControl::Kind::Button;
        control.text = line.text;
        control.value = kSpokenLink + static_cast<int>(&line - Lines().data());
        out.controls.push_back(control);
    }
    flush();
    for (ButtonId id : {ButtonId::Contents, ButtonId::Back, ButtonId::Close, ButtonId::Program}) {
        if (ButtonRect(id).Empty()) continue;  // the program's, when it gave none
        control.kind = SpokenControl::Kind::Button;
        control.text = ButtonLabel(id);
        control.value =
            1 + static_cast<int>(std::find(std::begin(kButtons), std::end(kButtons), id) -
                                 std::begin(kButtons));
        out.controls.push_back(control);
    }
    return true;
}

// A press on the caption moves the viewer; one on a button or the scroll bar holds it; one in
// the text may start following a link, which the release then decides.
void HelpViewer::PointerDown(Point client) {
    if (CaptionRect().Contains(client)) {
        BeginMove(client);
        return;
    }
    pressedButton_.reset();
    for (ButtonId id : kButtons)
        if (ButtonRect(id).Contains(client)) pressedButton_ = id;
    if (pressedButton_) {
        pressedLink_.clear();
        TheWindowManager().SetCapture(window_.get());
        window_->Invalidate(nullptr, false);
        return;
    }
    if (std::optional<ScrollPart> part = ScrollBarPartAt(client)) {
        PressScrollBar(*part, client);
        return;
    }
    pressedLink_ = LinkAt(client);
}

void HelpViewer::PointerUp(Point client) {
    if (TheWindowManager().Capture() == window_.get()) TheWindowManager().ReleaseCapture();
    if (moveFrom_) {
        moveFrom_.reset();
        return;
    }
    if (heldPart_) {
        ReleaseScrollBar();
        return;
    }
    if (pressedButton_) {
        ButtonId id = *pressedButton_;
        pressedButton_.reset();
        window_->Invalidate(nullptr, false);
        if (ButtonRect(id).Contains(client)) Press(id);  // may close the viewer
        return;
    }
    std::string link = std::exchange(pressedLink_, {});
    if (!link.empty() && LinkAt(client) == link) ShowTopic(link);
}

void HelpViewer::Key(int key) {
    switch (key) {
        case KeyUp:
            ScrollTo(scroll_ - LineStep());
            break;
        case KeyDown:
            ScrollTo(scroll_ + LineStep());
            break;
        case KeyPageUp:
            ScrollTo(scroll_ - PageStep());
            break;
        case KeyPageDown:
        case KeySpace:
            ScrollTo(scroll_ + PageStep());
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
            close_();  // this object is gone afterwards
            break;
        default:
            break;
    }
}

}  // namespace plat
