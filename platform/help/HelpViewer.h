// The help viewer: a window of its own inside the screen, modeless, that shows the topics of a
// help file with headings, bullets and links to follow, a Back button and scrolling. The
// program opens it with WinHelp, as on the original platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Window.h"
#include "platform/help/HelpFile.h"
#include "platform/text/Font.h"

namespace plat {

// WinHelp commands, with the original platform's values.
inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_INDEX = 0x0003;

// HELP_INDEX opens the viewer on the file's contents topic (or brings the open one to the top
// and shows the contents again); HELP_QUIT closes it. A file that is missing or broken is
// reported in the viewer's own window. True when the command was carried out.
bool WinHelp(Window* owner, const char* file, unsigned command, uintptr_t data);

// Where a help file of that name is looked for, in order: beside the program, then the
// install's data folder (<exe dir>/../share/tarnwick/). An absolute name is taken as it is.
std::vector<std::string> HelpFileCandidates(std::string_view fileName, const std::string& exeDir);

class HelpViewer : public WindowHandler {
  public:
    HelpViewer(std::string fileName, HelpResult loaded, bool found);
    ~HelpViewer() override;

    Window& GetWindow() { return *window_; }
    // The message shown instead of a topic; empty while a topic shows.
    const std::string& Notice() const { return message_; }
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
    struct Line {
        Rect rect;  // where the text stands, before scrolling
        std::string text;
        std::string target;    // a link's topic, or empty
        bool heading = false;  // a heading or the topic's title
        bool title = false;
    };
    const std::vector<Line>& Lines() const { return lines_; }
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
    void Paint();
    void Press(ButtonId id);
    const char* ButtonText(ButtonId id) const;
    bool ButtonEnabled(ButtonId id) const;

    std::string fileName_;
    std::optional<HelpFile> file_;
    std::string message_;
    const HelpTopic* topic_ = nullptr;
    std::vector<const HelpTopic*> history_;
    std::vector<Line> lines_;
    int contentHeight_ = 0;
    int scroll_ = 0;
    std::optional<ButtonId> pressedButton_;
    std::string pressedLink_;
    Window* window_ = nullptr;
    Font body_{9};
    Font heading_{11, true};
    Font title_{13, true};
};

// The viewer open now, or null.
HelpViewer* CurrentHelpViewer();

// Tests point the viewer at a folder of their own as the program's (nothing: the real one).
void SetHelpProgramDirForTest(std::optional<std::string> dir);

}  // namespace plat
