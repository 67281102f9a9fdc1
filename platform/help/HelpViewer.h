// The help viewer: a window of its own inside the screen, modeless, that shows the topics of a
// help file with headings, bullets and links to follow, a Back button and scrolling. The help
// service opens it (WinHelp) and owns it; the text it shows is laid out by HelpLayout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Window.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpLayout.h"
#include "platform/help/HelpService.h"  // WinHelp, which opens the viewer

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

    // What a user sees, in client coordinates of the viewer's window.
    using Line = HelpLine;
    const std::vector<Line>& Lines() const { return layout_.lines; }
    Rect TextArea() const;
    enum class ButtonId { Contents, Back, Up, Down, Close };
    Rect ButtonRect(ButtonId id) const;
    // A link's rectangle on the screen now (scrolled), empty when it is out of view.
    Rect LinkOnScreen(std::string_view target) const;

    // WindowHandler
    void HandleMessage(Window& window, const Message& message) override;
    void HandlePaint(Window& window, const PaintRequest& request) override;

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 400;
    static constexpr int kCaption = 20;
    static constexpr int kBorder = 2;

  private:
    void Layout();
    void Show(const HelpTopic* topic);
    void Paint();
    void Press(ButtonId id);
    bool ButtonEnabled(ButtonId id) const;
    // The link under a client point of the text area, or empty.
    std::string LinkAt(Point client) const;

    std::string caption_;
    std::optional<HelpFile> file_;
    std::string notice_;
    std::function<void()> close_;
    const HelpTopic* topic_ = nullptr;
    std::vector<const HelpTopic*> history_;
    HelpFonts fonts_;
    HelpLayout layout_;
    int scroll_ = 0;
    std::optional<ButtonId> pressedButton_;
    std::string pressedLink_;
    std::unique_ptr<Window> window_;
};

}  // namespace plat
