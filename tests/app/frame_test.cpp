// The frame as a user meets it: the staged start-up, the command bar and its buttons, the
// typed status texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "engine/Test.h"
#include "platform/core/System.h"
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
    EXPECT_EQ(frame->StartupStep, 3);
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

class Typing : public ::testing::Test {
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
TEST_F(Typing, TheMessageAreaClipsTextAtItsEdge) {
    bar->SetText(std::string(120, 'W').c_str());
    h.RunUntilIdle();
    plat::Rect start = h.ButtonRect("start test");
    int y = start.bottom / 2;
    // The separator stays bar face: the text stops at the message area's edge.
    for (int x = start.left - 6; x < start.left; ++x)
        EXPECT_EQ(h.Pixel(x, y), plat::RGB(192, 192, 192)) << x;
}
