// The help viewer: a window of its own inside the screen, modeless, that shows the topics of a
// help file with headings, bullets and links to follow, a Back button and scrolling by the
// keys, the wheel and a vertical scroll bar. It is moved by its caption; a press on another
// window brings that one in front and the viewer stays open behind it. The help service opens
// it (WinHelp) and owns it; the text it shows is laid out by HelpLayout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Forward.h"
#include "platform/core/Window.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpLayout.h"

namespace plat {

class HelpViewer : public WindowHandler {
  public:
    // Shows the file's contents topic, or the notice when there is no file. `close` is how the
    // viewer asks its owner to destroy it (its Close button, Escape).
    HelpViewer(std::string caption, std::optional<HelpFile> file, std::string notice,
               std::function<void()> close);
    ~HelpViewer() override;
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    Window& GetWindow() { return *window_; }
    // The message shown instead of a topic; empty while a topic shows.
    const std::string& Notice() const { return notice_; }
    // The topic shown, or null.
    const HelpTopic* Topic() const { return topic_; }
    void ShowContents();
    bool ShowTopic(std::string_view id);
    // The topic shown before the current one; false when there is none.
    bool Back();
    bool CanGoBack() const { return !history_.empty(); }

    // Scrolling, in pixels of the text area.
    int ScrollPos() const { return scroll_; }
    int MaxScroll() const;
    void ScrollTo(int pos);
    // What an arrow key, an arrow of the scroll bar or a notch of the wheel (three of them)
    // scroll by, and what a page does.
    int LineStep() const;
    int PageStep() const;

    // What a user sees, in client coordinates of the viewer's window.
    using Line = HelpLine;
    const std::vector<Line>& Lines() const { return layout_.lines; }
    Rect TextArea() const;
    enum class ButtonId { Contents, Back, Up, Down, Close, Program };
    // A button's place; each is as wide as the viewer's layout gives it or as its text needs.
    // The program's button is there only when the program gave one (an empty rectangle else).
    Rect ButtonRect(ButtonId id) const;
    // The program's own button after Back: its English label, shown in the language in use,
    // and what pressing it runs (the viewer may be reloaded meanwhile, never destroyed).
    void SetProgramButton(std::string label, std::function<void()> action);
    // The same file in another language: the caption, the topics and the notice anew, the
    // topic shown and the ones to go back to kept by their ids.
    void Reload(std::string caption, std::optional<HelpFile> file, std::string notice);
    // The vertical scroll bar at the right of the text area, there while the text is longer
    // than the area: an arrow at either end, the track between them and the thumb on it, whose
    // length is the share of the text in view. Empty rectangles without a bar.
    enum class ScrollPart { Bar, UpArrow, DownArrow, Track, Thumb };
    bool HasScrollBar() const { return scrollBar_; }
    Rect ScrollBarRect(ScrollPart part) const;
    // The caption bar the viewer is moved by, in client coordinates (above the client area).
    Rect CaptionRect() const;
    // A link's rectangle on the screen now (scrolled), empty when it is out of view.
    Rect LinkOnScreen(std::string_view target) const;

    // WindowHandler
    void HandleMessage(Window& window, const Message& message) override;
    // As a dialog: the caption, the text shown, each link and the buttons; an Act with a
    // control's value follows that link or presses that button, wherever the text stands.
    bool Describe(SpokenWindow& out) override;
    void HandlePaint(Window& window, const PaintRequest& request) override;

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 400;
    static constexpr int kCaption = 20;
    static constexpr int kBorder = 2;
    static constexpr int kScrollBar = 16;
    static constexpr int kWheelLines = 3;
    // A held arrow or track repeats after the first delay, then at the second.
    static constexpr unsigned kRepeatDelayMs = 400;
    static constexpr unsigned kRepeatMs = 50;

  private:
    static constexpr int kToolbar = 30;
    static constexpr int kMinThumb = 8;
    static constexpr unsigned kRepeatTimer = 1;

    void Layout();
    void Show(const HelpTopic* topic);
    void Paint();
    void PaintScrollBar(DC& dc);
    // The pointer and the keys. A release or a key may close the viewer: nothing of it may be
    // used after them.
    void PointerDown(Point client);
    void PointerUp(Point client);
    void Key(int key);
    void Press(ButtonId id);
    // The scroll bar: the part at a point, or nothing off the bar; held at a part, one step
    // now, repeated while it is held; the thumb dragged.
    std::optional<ScrollPart> ScrollBarPartAt(Point client) const;
    void PressScrollBar(ScrollPart part, Point client);
    void StepScrollBar();
    void DragScrollBar(Point client);
    void RepeatScrollBar();
    void ReleaseScrollBar();
    // Moving the viewer by its caption, from a press there.
    void BeginMove(Point client);
    void MoveBy(Point screen);
    bool ButtonEnabled(ButtonId id) const;
    std::string ButtonLabel(ButtonId id) const;
    // The link under a client point of the text area, or empty.
    std::string LinkAt(Point client) const;

    std::string caption_;
    std::optional<HelpFile> file_;
    std::string notice_;
    std::function<void()> close_;
    std::string programLabel_;
    std::function<void()> programAction_;
    const HelpTopic* topic_ = nullptr;
    std::vector<const HelpTopic*> history_;
    HelpFonts fonts_;
    HelpLayout layout_;
    int scroll_ = 0;
    bool scrollBar_ = false;
    std::optional<ButtonId> pressedButton_;
    std::string pressedLink_;
    // The part of the scroll bar held down, where the pointer is, and for the thumb the scroll
    // position and the pointer's y when the drag began.
    std::optional<ScrollPart> heldPart_;
    Point heldAt_;
    int dragScroll_ = 0;
    int dragY_ = 0;
    // Moving by the caption: the pointer and the window's place on the screen at the press.
    std::optional<Point> moveFrom_;
    Rect moveRect_;
    std::unique_ptr<Window> window_;
};

}  // namespace plat
