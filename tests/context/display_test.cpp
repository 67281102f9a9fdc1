// The display as a switchboard: hooks, the timer notification and the settings stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/TestDisplay.h"
#include "tests/support/MapHarness.h"

namespace {

// A receiver that records what the display hands it.
struct Receiver : TEventHandler {
    std::string name;
    std::vector<std::string>* log;
    Receiver(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Move(int16_t x, int16_t y) {
        log->push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
    }
    void Click(int16_t x, int16_t y) {
        log->push_back(name + " click " + std::to_string(x) + "," + std::to_string(y));
    }
    void Paint(TDC&, bool erase, TRect&) {
        log->push_back(name + (erase ? " paint erase" : " paint"));
    }
    void Tick() { log->push_back(name + " tick"); }
    void Left() { log->push_back(name + " left"); }
};

}  // namespace

class Display : public ::testing::Test {
  protected:
    test::MapHarness h;
    cTestDisplay* display = nullptr;
    int top = 0;  // the display's top on the screen
    std::vector<std::string> log;
    Receiver a{"a", &log}, b{"b", &log};
    xNotifyPoint<Receiver> tickA{&a, &Receiver::Tick}, tickB{&b, &Receiver::Tick};

    void SetUp() override {
        h.StartFrame({});
        display = h.Display();
        top = display->GetWindowRect().top;
        display->ClearMouseMoveHook();
        display->ClearPaintHook();
        display->ClearLeftButtonHook();
        display->SetTimerNotify(nullptr, 0);
    }
    void TearDown() override {
        display->SetTimerNotify(nullptr, 0);
        display->ClearMouseMoveHook();
        display->ClearPaintHook();
        display->ClearLeftButtonHook();
        h.Exit();
    }
    void Install(Receiver& r) {
        display->SetMouseMoveHook(&r, &Receiver::Move);
        display->SetPaintHook(&r, &Receiver::Paint);
        display->SetLeftButtonHook(&r, &Receiver::Click);
    }
};

TEST_F(Display, WithoutHooksItShowsItsGreyBackgroundAndIgnoresTheMouse) {
    display->Invalidate(true);
    h.Click(100, top + 100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.Pixel(0, top), plat::RGB(192, 192, 192));
    EXPECT_EQ(h.Pixel(639, top + 439), plat::RGB(192, 192, 192));
}

TEST_F(Display, HandsMovesClicksAndPaintsToTheHooksInClientCoordinates) {
    Install(a);
    h.Move(10, top + 20);
    h.Click(30, top + 40);
    display->Invalidate(false);
    h.RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"a move 10,20", "a move 30,40", "a click 30,40",
                                             "a paint"}));
}

// The pointer leaving the display, for the bar above it or off the screen, goes to the leave
// hook; without one it is a move to a point off the display. Whoever takes the moves takes the
// leaving with them, and the settings stack keeps it with the other hooks.
TEST_F(Display, ThePointerLeavingGoesToTheLeaveHookOrIsAMoveOffTheDisplay) {
    Install(a);
    h.Move(10, top + 20);
    h.Move(10, top - 5);
    display->SetMouseLeaveHook(&a, &Receiver::Left);
    h.Move(10, top + 20);
    h.Leave();
    display->PushSettings();
    Install(b);
    h.Move(10, top + 20);
    h.Leave();
    display->PopSettings();
    h.Move(10, top + 20);
    h.Leave();
    h.RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"a move 10,20", "a move -1,-1", "a move 10,20",
                                             "a left", "b move 10,20", "b move -1,-1",
                                             "a move 10,20", "a paint erase", "a left"}));
}

TEST_F(Display, ANewTimerNotificationRestartsTheTimerAndOnlyItIsCalled) {
    display->SetTimerNotify(&tickA, 400);
    h.Advance(300);
    display->SetTimerNotify(&tickB, 1000);  // restarted: due 1000 ms from now
    h.Advance(999);
    EXPECT_TRUE(log.empty());
    h.Advance(1);
    h.Advance(2000);
    EXPECT_EQ(log, (std::vector<std::string>{"b tick", "b tick", "b tick"}));
    log.clear();
    display->SetTimerNotify(nullptr, 0);
    h.Advance(5000);
    EXPECT_TRUE(log.empty());
}

TEST_F(Display, PopRestoresExactlyWhatWasPushedAndRepaintsWithErase) {
    Install(a);
    display->SetTimerNotify(&tickA, 400);
    display->PushSettings();
    Install(b);
    display->SetTimerNotify(&tickB, 400);
    h.RunUntilIdle();
    display->PopSettings();
    h.RunUntilIdle();
    EXPECT_EQ(display->MouseMoveHook.Receiver, &a);
    EXPECT_EQ(display->PaintHook.Receiver, &a);
    EXPECT_EQ(display->LeftButtonHook.Receiver, &a);
    EXPECT_EQ(display->TimerNotify, &tickA);
    EXPECT_EQ(log, (std::vector<std::string>{"a paint erase"}));
    // The timer runs on as the hooks installed meanwhile left it.
    h.Advance(400);
    EXPECT_EQ(log.back(), "a tick");
}

TEST_F(Display, PopWithoutPushChangesNothingAndDoesNotRepaint) {
    Install(a);
    display->PopSettings();
    h.RunUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(display->PaintHook.Receiver, &a);
}

TEST_F(Display, AHookMayReplaceItselfWhileItRuns) {
    struct SelfClearing : TEventHandler {
        cTestDisplay* d;
        int calls = 0;
        void Click(int16_t, int16_t) {
            ++calls;
            d->ClearLeftButtonHook();
        }
    } r;
    r.d = display;
    display->SetLeftButtonHook(&r, &SelfClearing::Click);
    h.Click(50, top + 50);
    h.Click(50, top + 50);
    EXPECT_EQ(r.calls, 1);
}
