// The frame as a user meets it: the staged start-up, the command bar and its buttons, the
// message area that clips long text and shows every prompt whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "engine/Question.h"
#include "engine/Test.h"
#include "platform/core/WindowManager.h"
#include "tests/support/AppHarness.h"

namespace {

std::vector<std::string> g_commands;

// The Europe frame with every command recorded before it runs.
class RecordingWindow : public cTarnwickWindow {
  public:
    RecordingWindow() : cTarnwickWindow(nullptr, "Tarnwick") {}
    void CmStartStop() override {
        g_commands.push_back("start");
        cTarnwickWindow::CmStartStop();
    }
    void CmScore() override {
        g_commands.push_back("score");
        cTarnwickWindow::CmScore();
    }
    void CmHelp() override {
        g_commands.push_back("help");
        cTarnwickWindow::CmHelp();
    }
    void CmAbout() override {
        g_commands.push_back("about");
        cTarnwickWindow::CmAbout();
    }
    void CmExit() override {
        g_commands.push_back("exit");
        cTarnwickWindow::CmExit();
    }
};

class RecordingApp : public cApplication {
  public:
    void InitMainWindow() override { SetMainWindow(new RecordingWindow()); }
};

// The black pixels of a rectangle of a surface, cut to their bounding box: a text as it reads.
struct Ink {
    int left = 0;
    int width = 0;
    std::vector<std::string> rows;
    bool operator==(const Ink&) const = default;
};

Ink InkIn(const plat::Surface& s, const plat::Rect& r) {
    const uint32_t black = plat::PixelFromColor(plat::RGB(0, 0, 0));
    int x0 = r.right, x1 = r.left - 1, y0 = r.bottom, y1 = r.top - 1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.Pixel(x, y) == black) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    Ink ink;
    if (x1 < x0) return ink;
    ink.left = x0;
    ink.width = x1 - x0 + 1;
    for (int y = y0; y <= y1; ++y) {
        std::string row;
        for (int x = x0; x <= x1; ++x) row += s.Pixel(x, y) == black ? '#' : '.';
        ink.rows.push_back(row);
    }
    return ink;
}

// The ink of a whole text in a font, however wide.
Ink InkOf(const std::string& text, const plat::Font& font) {
    plat::Size size = font.Extent(text);
    plat::Surface s(size.cx + 20, size.cy + 4, plat::PixelFromColor(plat::RGB(255, 255, 255)));
    font.Draw(s, s.Bounds(), 10, 2, text, plat::PixelFromColor(plat::RGB(0, 0, 0)));
    Ink ink = InkIn(s, s.Bounds());
    ink.left = 0;
    return ink;
}

}  // namespace

TEST(Frame, StaysHiddenUntilTheFirstIdleStepThenShowsAt640By480) {
    test::AppHarness h;
    bool hiddenBeforeLoop = false;
    int showCommand = -1;
    cTarnwickApplication* app = nullptr;
    h.Start([&] {
        app = new cTarnwickApplication();
        showCommand = app->nCmdShow;
        app->InitInstance();
        hiddenBeforeLoop = !app->GetMainWindow()->IsWindowVisible() && !h.Backend().ScreenIsOpen();
        int status = app->MessageLoop();
        delete app;
        return status;
    });
    EXPECT_EQ(showCommand, SW_HIDE);
    EXPECT_TRUE(hiddenBeforeLoop);
    h.Key(plat::KeyEnter);  // the About box of the start-up

    auto* frame = static_cast<cMainWindow*>(app->GetMainWindow());
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->StartupStep, cMainWindow::eStartup::Done);
    TRect outer = frame->GetWindowRect();
    EXPECT_EQ(outer.Width(), 640);
    EXPECT_EQ(outer.Height(), 480);
    EXPECT_EQ(frame->TestDisplay->GetClientRect(), TRect(0, 0, 640, 440));
    EXPECT_EQ(h.Backend().ScreenPosition(), (plat::Point{0, 0}));
    EXPECT_EQ(h.Backend().Title(), "Tarnwick");
    // The display lies right under the bar and reaches the bottom of the screen.
    int barHeight = frame->CommandBar->GetWindowRect().Height();
    EXPECT_EQ(frame->TestDisplay->GetWindowRect(), TRect(0, barHeight, 640, barHeight + 440));
    EXPECT_EQ(h.Backend().ScreenSize(), (plat::Size{640, barHeight + 440}));
    // The display shows the map picture, pixel for pixel.
    plat::Surface screen = h.Screen();
    const plat::Surface& map = cTest::BackgroundBitmap->Surface();
    int differing = 0;
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 640; ++x)
            differing += screen.Pixel(x, barHeight + y) != map.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    // No maximize box, no sizing border.
    EXPECT_EQ(frame->GetStyle() & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN), 0u);
    EXPECT_NE(frame->GetStyle() & WS_MINIMIZEBOX, 0u);
    h.CloseRequest();
    EXPECT_EQ(h.ExitCode(), 0);
}

TEST(Frame, CommandBarHoldsTheMessageAreaThenTheFiveButtonsInOrder) {
    test::AppHarness h;
    h.StartAndSettle();
    struct Expected {
        const char* text;
        int width;
    };
    const Expected buttons[] = {
        {"start test", 80}, {"score", 50}, {"help", 41}, {"about", 50}, {"exit", 37}};
    int x = 640 - (80 + 50 + 41 + 50 + 37);
    int barHeight = h.Frame()->CommandBar->GetWindowRect().Height();
    for (const Expected& b : buttons) {
        plat::Rect r = h.ButtonRect(b.text);
        SCOPED_TRACE(b.text);
        EXPECT_EQ(r.left, x);
        EXPECT_EQ(r.right - r.left, b.width);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.bottom, barHeight);
        // The button's black frame stands on its edges.
        EXPECT_EQ(h.Pixel(r.left, barHeight / 2), plat::RGB(0, 0, 0));
        EXPECT_EQ(h.Pixel(r.right - 1, barHeight / 2), plat::RGB(0, 0, 0));
        x += b.width;
    }
    // The separator, 6 pixels of bar face, stands between the message area and the buttons.
    plat::Rect start = h.ButtonRect("start test");
    EXPECT_EQ(h.Pixel(start.left - 3, barHeight / 2), plat::RGB(192, 192, 192));
    h.ClickButton("exit");
}

TEST(Frame, EveryButtonReachesItsCommandAndExitEndsTheProgram) {
    test::AppHarness h;
    g_commands.clear();
    h.StartAndSettle([] { return new RecordingApp(); });
    g_commands.clear();
    h.ClickButton("start test");
    h.Key(plat::KeyEscape);  // the choice of questions, cancelled
    h.ClickButton("score");
    h.Key(plat::KeyEnter);  // the score
    for (const char* b : {"help", "about"}) h.ClickButton(b);
    h.Key(plat::KeyEnter);  // the About box
    EXPECT_EQ(g_commands, (std::vector<std::string>{"start", "score", "help", "about"}));
    EXPECT_TRUE(h.Running());
    h.ClickButton("exit");
    EXPECT_EQ(g_commands.back(), "exit");
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(h.ExitCode(), 0);
}

TEST(Frame, ThePressOfAButtonIsReleasedOnItToCount) {
    test::AppHarness h;
    g_commands.clear();
    h.StartAndSettle([] { return new RecordingApp(); });
    g_commands.clear();
    plat::Rect r = h.ButtonRect("score");
    h.Move(r.left + 5, r.top + 5);
    h.Press(r.left + 5, r.top + 5);
    h.Move(300, 300);
    h.Release(300, 300);
    EXPECT_TRUE(g_commands.empty());
    h.ClickButton("exit");
}

TEST(Frame, AButtonWithoutANotificationPointDoesNothing) {
    test::AppHarness h;
    h.StartAndSettle();
    cButton* score = h.Frame()->CommandBar->ScoreButton;
    cNotifyPoint* own = score->PressNotify;
    score->SetPressNotify(nullptr);  // the point it held is neither called nor released
    h.ClickButton("score");
    EXPECT_TRUE(h.Running());
    score->SetPressNotify(own, true);
    h.ClickButton("exit");
}

class MessageArea : public ::testing::Test {
  protected:
    test::AppHarness h;
    cStatusBar* bar = nullptr;
    void SetUp() override {
        h.StartAndSettle();
        bar = h.Frame()->CommandBar;
    }
    void TearDown() override { h.ClickButton("exit"); }
};

// The bar the program shows: the command buttons stand right of the message area.
TEST_F(MessageArea, ClipsTextAtItsEdge) {
    bar->SetText(std::string(120, 'W').c_str());
    h.RunUntilIdle();
    plat::Rect start = h.ButtonRect("start test");
    int y = start.bottom / 2;
    // The separator stays bar face: the text stops at the message area's edge.
    for (int x = start.left - 6; x < start.left; ++x)
        EXPECT_EQ(h.Pixel(x, y), plat::RGB(192, 192, 192)) << x;
}

// Every question's prompt shows whole in the message area: in the bar's own font, or, only
// where that would not fit, as few points smaller as it takes. Each is set as the last tick of
// its typing sets it.
TEST_F(MessageArea, ShowsEveryPromptWhole) {
    const TRect b = bar->MessageGadget().GetBounds();
    const TRect at = bar->GetWindowRect();
    const plat::Rect area{at.left + b.left, at.top + b.top, at.left + b.right, at.top + b.bottom};
    const plat::Font& own = bar->GetFont().Platform();
    int smaller = 0;
    for (auto& q : h.Frame()->Test->Questions) {
        const std::string& prompt = q->GetPrompt();
        SCOPED_TRACE(prompt);
        bar->SetText(prompt.c_str());
        h.RunUntilIdle();
        Ink shown = InkIn(h.Screen(), area);
        int points = own.Points();
        while (points > 4 && !(InkOf(prompt, plat::Font(points, own.Bold(), own.Italic())) ==
                               Ink{0, shown.width, shown.rows}))
            --points;
        EXPECT_GT(points, 4) << "not shown whole";
        if (points <= 4) continue;
        if (points < own.Points()) {
            ++smaller;
            // A point larger would not have fitted.
            Ink larger = InkOf(prompt, plat::Font(points + 1, own.Bold(), own.Italic()));
            EXPECT_GT(larger.width, area.right - shown.left);
        }
    }
    EXPECT_EQ(h.Frame()->Test->Questions.size(), 183u);
    EXPECT_GT(smaller, 0);  // "... Bosnia & Herzegovina" does not fit at the bar's own size
}
