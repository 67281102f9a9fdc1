#include "platform/help/HelpViewer.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Backend.h"
#include "platform/core/System.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Look.h"
#include "platform/profile/Profile.h"

namespace plat {

namespace {
const COLORREF kLink = RGB(0, 128, 0);

constexpr int kToolbar = 30;
constexpr int kMargin = 10;
constexpr int kBulletIndent = 18;

HelpViewer* g_viewer = nullptr;
// Viewers whose platform has gone (the program ended with help open): their windows belong to
// a window manager that no longer exists, so they are kept, never destroyed.
std::vector<HelpViewer*>* g_orphans = nullptr;
std::optional<std::string> g_programDir;

bool ViewerAlive() {
    if (!g_viewer) return false;
    if (!Initialized()) return false;
    const auto& tops = System().TopLevels();
    return std::find(tops.begin(), tops.end(), &g_viewer->GetWindow()) != tops.end();
}

void ForgetStaleViewer() {
    if (g_viewer && !ViewerAlive()) {
        if (!g_orphans) g_orphans = new std::vector<HelpViewer*>();
        g_orphans->push_back(g_viewer);
        g_viewer = nullptr;
    }
}

void CloseViewer() {
    HelpViewer* v = g_viewer;
    g_viewer = nullptr;
    delete v;
}

std::string FileNameOnly(const std::string& name) {
    return std::filesystem::path(name).filename().string();
}
}  // namespace

std::vector<std::string> HelpFileCandidates(std::string_view fileName, const std::string& exeDir) {
    std::filesystem::path name(fileName);
    if (name.is_absolute()) return {name.string()};
    std::filesystem::path dir(exeDir);
    return {(dir / name).string(),
            (dir / ".." / "share" / "tarnwick" / name).lexically_normal().string()};
}

HelpViewer* CurrentHelpViewer() {
    ForgetStaleViewer();
    return g_viewer;
}

void SetHelpProgramDirForTest(std::optional<std::string> dir) {
    g_programDir = std::move(dir);
}

bool WinHelp(Window*, const char* file, unsigned command, uintptr_t) {
    ForgetStaleViewer();
    if (command == HELP_QUIT) {
        bool had = g_viewer != nullptr;
        CloseViewer();
        return had;
    }
    if (command != HELP_INDEX && command != HELP_CONTEXT) return false;
    std::string name = file ? file : "";
    if (g_viewer) {
        g_viewer->ShowContents();
        g_viewer->GetWindow().BringToTop();
        System().SetFocus(&g_viewer->GetWindow());
        return true;
    }
    std::string dir = g_programDir ? *g_programDir : ExecutableDir();
    HelpResult loaded;
    bool found = false;
    for (const std::string& path : HelpFileCandidates(name, dir)) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        found = true;
        loaded = LoadHelpFile(path);
        break;
    }
    g_viewer = new HelpViewer(name, std::move(loaded), found);
    System().SetFocus(&g_viewer->GetWindow());
    return true;
}

HelpViewer::HelpViewer(std::string fileName, HelpResult loaded, bool found)
    : fileName_(FileNameOnly(fileName)) {
    if (!found) {
        message_ = "The help file " + fileName_ + " could not be found beside the program.";
    } else if (!loaded) {
        message_ = "The help file " + fileName_ + " could not be read: " + loaded.error.ToString();
    } else {
        file_ = std::move(loaded.file);
    }
    // Centred on the screen, the main window's client area.
    Rect screen{0, 0, 640, 480};
    if (Window* main = System().MainWindow()) screen = main->ClientRect();
    int x = std::max(0, (screen.Width() - kWidth) / 2);
    int y = std::max(0, (screen.Height() - kHeight) / 2);
    window_ = new Window(this, nullptr, {x, y, x + kWidth, y + kHeight}, WS_POPUP | WS_CAPTION);
    window_->SetInsets({kBorder, kBorder + kCaption, kBorder, kBorder});
    if (file_) topic_ = &file_->Contents();
    Layout();
    window_->Show(true);
}

HelpViewer::~HelpViewer() {
    delete window_;
}

void HelpViewer::ShowContents() {
    if (!file_) return;
    if (topic_ != &file_->Contents()) {
        if (topic_) history_.push_back(topic_);
        topic_ = &file_->Contents();
    }
    scroll_ = 0;
    Layout();
    window_->Invalidate(nullptr, true);
}

bool HelpViewer::ShowTopic(std::string_view id) {
    if (!file_) return false;
    const HelpTopic* t = file_->Find(id);
    if (!t) return false;
    if (topic_) history_.push_back(topic_);
    topic_ = t;
    scroll_ = 0;
    Layout();
    window_->Invalidate(nullptr, true);
    return true;
}

bool HelpViewer::Back() {
    if (history_.empty()) return false;
    topic_ = history_.back();
    history_.pop_back();
    scroll_ = 0;
    Layout();
    window_->Invalidate(nullptr, true);
    return true;
}

Rect HelpViewer::TextArea() const {
    Rect c = window_->ClientRect();
    return {0, kToolbar, c.right, c.bottom};
}

int HelpViewer::MaxScroll() const {
    return std::max(0, contentHeight_ - TextArea().Height());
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

const char* HelpViewer::ButtonText(ButtonId id) const {
    switch (id) {
        case ButtonId::Contents:
            return "Contents";
        case ButtonId::Back:
            return "Back";
        case ButtonId::Up:
            return "Up";
        case ButtonId::Down:
            return "Down";
        case ButtonId::Close:
            return "Close";
    }
    return "";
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
    for (const Line& l : lines_) {
        if (l.target != target) continue;
        Rect r = l.rect.OffsetBy(0, area.top - scroll_);
        if (r.Intersect(area) == r) {
            Point o = window_->ClientToScreen({0, 0});
            return r.OffsetBy(o.x, o.y);
        }
    }
    return {};
}

// Words are laid out left to right and wrapped at the text area's width; a link keeps its
// words together as one piece where it fits.
void HelpViewer::Layout() {
    lines_.clear();
    int width = TextArea().Width() - 2 * kMargin;
    int y = 8;
    auto addWrapped = [&](const std::vector<HelpSpan>& spans, const Font& font, int left,
                          bool heading, bool title = false) {
        int x = left;
        int lineH = font.Height();
        for (const HelpSpan& span : spans) {
            // Split into words, keeping the blanks that lead each word.
            size_t i = 0;
            const std::string& t = span.text;
            while (i < t.size()) {
                size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                while (j < t.size() && t[j] != ' ') ++j;
                std::string word = t.substr(i, j - i);
                i = j;
                int w = font.Extent(word).cx;
                if (x > left && x + w > kMargin + width) {
                    y += lineH;
                    x = left;
                    size_t k = word.find_first_not_of(' ');
                    word = k == std::string::npos ? "" : word.substr(k);
                    w = font.Extent(word).cx;
                }
                if (word.empty()) continue;
                // Runs of the same link (or plain text) on one line join up.
                if (!lines_.empty() && lines_.back().rect.top == y &&
                    lines_.back().target == span.target && lines_.back().heading == heading &&
                    lines_.back().rect.right == x) {
                    lines_.back().text += word;
                    lines_.back().rect.right += w;
                } else {
                    lines_.push_back({{x, y, x + w, y + lineH}, word, span.target, heading, title});
                }
                x += w;
            }
        }
        y += lineH;
    };
    if (!file_) {
        addWrapped({HelpSpan{message_, ""}}, body_, kMargin, false);
        contentHeight_ = y + 8;
        return;
    }
    addWrapped({HelpSpan{topic_->title, ""}}, title_, kMargin, true, true);
    y += 6;
    for (const HelpBlock& b : topic_->blocks) {
        switch (b.kind) {
            case HelpBlockKind::Heading:
                y += 4;
                addWrapped(b.spans, heading_, kMargin, true);
                y += 2;
                break;
            case HelpBlockKind::Paragraph:
                addWrapped(b.spans, body_, kMargin, false);
                y += 6;
                break;
            case HelpBlockKind::Bullet: {
                int h = body_.Height();
                lines_.push_back({{kMargin + 4, y, kMargin + 4 + body_.Extent("\x95").cx, y + h},
                                  "\x95",
                                  "",
                                  false});
                addWrapped(b.spans, body_, kMargin + kBulletIndent, false);
                y += 3;
                break;
            }
            case HelpBlockKind::Preformatted:
                for (const std::string& line : b.lines) {
                    int h = body_.Height();
                    if (!line.empty())
                        lines_.push_back(
                            {{kMargin + 12, y, kMargin + 12 + body_.Extent(line).cx, y + h},
                             line,
                             "",
                             false});
                    y += h;
                }
                y += 6;
                break;
        }
    }
    contentHeight_ = y + 8;
    scroll_ = std::clamp(scroll_, 0, MaxScroll());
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
    DrawCaption(frame, {kBorder, kBorder, w - kBorder, kBorder + kCaption}, "Tarnwick Help");

    DC dc(*window_);
    Rect client = window_->ClientRect();
    dc.FillRect({0, 0, client.right, kToolbar - 1}, Brush::Solid(look::kFace));
    dc.FillRect({0, kToolbar - 1, client.right, kToolbar}, Brush::Solid(look::kShadow));
    dc.SelectFont(body_);
    dc.SetBkMode(TRANSPARENT);
    for (ButtonId id :
         {ButtonId::Contents, ButtonId::Back, ButtonId::Up, ButtonId::Down, ButtonId::Close}) {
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
    for (const Line& l : lines_) {
        Rect r = l.rect.OffsetBy(0, area.top - scroll_);
        if (r.bottom <= area.top || r.top >= area.bottom) continue;
        const Font& font = l.title ? title_ : l.heading ? heading_ : body_;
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
    int page = std::max(TextArea().Height() - body_.Height(), body_.Height());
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
            CloseViewer();
            break;  // this object is gone afterwards
    }
}

void HelpViewer::HandleMessage(Window&, const Message& m) {
    Rect area = TextArea();
    switch (m.type) {
        case MsgType::LButtonDown: {
            System().SetFocus(window_);
            window_->BringToTop();
            pressedButton_.reset();
            pressedLink_.clear();
            for (ButtonId id : {ButtonId::Contents, ButtonId::Back, ButtonId::Up, ButtonId::Down,
                                ButtonId::Close})
                if (ButtonRect(id).Contains(m.pt)) pressedButton_ = id;
            if (pressedButton_) {
                System().SetCapture(window_);
                window_->Invalidate(nullptr, false);
                break;
            }
            if (!area.Contains(m.pt)) break;
            Point p{m.pt.x, m.pt.y - area.top + scroll_};
            for (const Line& l : lines_)
                if (!l.target.empty() && l.rect.Contains(p)) pressedLink_ = l.target;
            break;
        }
        case MsgType::LButtonUp: {
            if (System().Capture() == window_) System().ReleaseCapture();
            if (pressedButton_) {
                ButtonId id = *pressedButton_;
                pressedButton_.reset();
                window_->Invalidate(nullptr, false);
                if (ButtonRect(id).Contains(m.pt))
                    Press(id);  // may close the viewer: return at once
                return;
            }
            std::string link = pressedLink_;
            pressedLink_.clear();
            if (link.empty() || !area.Contains(m.pt)) break;
            Point p{m.pt.x, m.pt.y - area.top + scroll_};
            for (const Line& l : lines_)
                if (l.target == link && l.rect.Contains(p)) {
                    ShowTopic(link);
                    break;
                }
            break;
        }
        case MsgType::KeyDown: {
            int line = body_.Height();
            int page = std::max(area.Height() - line, line);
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
                    CloseViewer();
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
