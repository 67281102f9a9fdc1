// A program driven on its own thread, as a user drives it: the harness hands it input and
// time, and reads what it shows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/WindowManager.h"
#include "tests/support/Harness.h"

using namespace plat;

namespace {

// A main window that fills with red on a click, runs a 100 ms timer, opens a modal loop on
// the key 'M' (closed by Escape) and quits on the close request.
struct Program : WindowHandler {
    std::vector<std::string> log;
    std::unique_ptr<Window> main;
    bool modalDone = false;
    void HandleMessage(Window& w, const Message& m) override {
        switch (m.type) {
            case MsgType::LButtonDown:
                log.push_back("click " + std::to_string(m.pt.x) + "," + std::to_string(m.pt.y));
                w.OwnSurface()->Fill(w.OwnSurface()->Bounds(), 0xFF0000);
                break;
            case MsgType::Timer:
                log.push_back("tick " + std::to_string(GetTickCount()));
                break;
            case MsgType::KeyDown:
                if (m.key == 'M') {
                    modalDone = false;
                    RunModalLoop([this] { return modalDone; });
                    log.push_back("modal over");
                } else if (m.key == KeyEscape) {
                    modalDone = true;
                }
                break;
            case MsgType::Close:
                TheWindowManager().PostQuitMessage(0);
                break;
            default:
                break;
        }
    }
    void HandlePaint(Window&, const PaintRequest&) override { log.push_back("paint"); }
    int Run() {
        main = test::ShownMainWindow(*this, 100, 120);
        main->SetTimer(1, 100);
        int code = RunMessageLoop([](long) { return true; });
        main.reset();
        return code;
    }
};

}  // namespace

TEST(Harness, DrivesTheProgramWithInputAndVirtualTime) {
    test::Harness h;
    Program p;
    h.Start([&] { return p.Run(); });
    EXPECT_EQ(p.log, (std::vector<std::string>{"paint"}));
    EXPECT_TRUE(h.Backend().ScreenIsOpen());
    EXPECT_EQ(h.Backend().ScreenSize(), (Size{100, 100}));

    h.Advance(250);
    EXPECT_EQ(h.Now(), 250u);
    EXPECT_EQ(p.log, (std::vector<std::string>{"paint", "tick 100", "tick 200"}));

    h.Click(10, 20);
    EXPECT_EQ(p.log.back(), "click 10,20");
    EXPECT_EQ(h.Pixel(50, 50), RGB(255, 0, 0));

    h.CloseRequest();
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(h.ExitCode(), 0);
}

TEST(Harness, InputReachesANestedLoopAndTimersGoOnInside) {
    test::Harness h;
    Program p;
    h.Start([&] { return p.Run(); });
    h.Key('M');
    EXPECT_EQ(TheWindowManager().ModalDepth(), 1);
    h.Advance(100);
    EXPECT_EQ(p.log.back(), "tick 100");
    h.Key(KeyEscape);
    EXPECT_EQ(TheWindowManager().ModalDepth(), 0);
    EXPECT_EQ(p.log.back(), "modal over");
    h.CloseRequest();
}

void EndWhileAModalLoopWaits() {
    Program p;
    test::Harness h;
    h.Start([&] { return p.Run(); });
    h.Key('M');
}

TEST(Harness, FailsATestThatEndsWhileAModalLoopWaits) {
    EXPECT_NONFATAL_FAILURE(EndWhileAModalLoopWaits(), "modal loop");
}
