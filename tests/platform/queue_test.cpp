// The message queue, timers, idle processing, modal loops and invalidation, on the headless
// backend's virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/WindowManager.h"
#include "tests/support/Harness.h"

using namespace plat;

namespace {

// Records what reaches a window, as "name:kind".
struct Recorder : WindowHandler {
    std::string name;
    std::vector<std::string>* log;
    std::vector<PaintRequest> paints;
    std::function<void(const Message&)> onMessage;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void HandleMessage(Window&, const Message& m) override {
        static const char* kinds[] = {"move",    "down",  "up",    "rdown", "rup",
                                      "keydown", "keyup", "timer", "close", "posted",
                                      "paint",   "quit",  "wheel", "leave"};
        std::string s = name + ":" + kinds[static_cast<int>(m.type)];
        if (m.type == MsgType::Timer)
            s += std::to_string(m.id) + "@" + std::to_string(GetTickCount());
        if (m.type == MsgType::MouseWheel) s += std::to_string(m.wheel);
        if (m.type == MsgType::LButtonDown || m.type == MsgType::MouseMove ||
            m.type == MsgType::MouseWheel)
            s += "(" + std::to_string(m.pt.x) + "," + std::to_string(m.pt.y) + ")";
        log->push_back(s);
        if (onMessage) onMessage(m);
    }
    void HandlePaint(Window&, const PaintRequest& r) override {
        paints.push_back(r);
        log->push_back(name + ":paint");
    }
    void HandleFocus(Window&, bool gained) override {
        if (logFocus) log->push_back(name + (gained ? ":focus" : ":blur"));
        if (gained && onFocus) onFocus();
    }
    bool logFocus = false;
    std::function<void()> onFocus;
};

void Drain() {
    TheWindowManager().PumpWaitingMessages();
}

// The coordinates are those of the screen, not of a window: (120,130) reaches the child at
// (100,100) as (20,30).
Event MouseEvent(EventType type, int x, int y) {
    Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = ButtonLeft;
    return e;
}

}  // namespace

class QueueTest : public ::testing::Test {
  protected:
    test::Harness h;
    std::vector<std::string> log;
    Recorder mainRec{"main", &log};
    Recorder childRec{"child", &log};
    std::unique_ptr<Window> main;
    std::unique_ptr<Window> child;
    void SetUp() override {
        main = test::ShownMainWindow(mainRec, 640, 480);
        child =
            std::make_unique<Window>(&childRec, main.get(), Rect{100, 100, 200, 150}, WS_VISIBLE);
        Drain();
        log.clear();
        mainRec.paints.clear();
        childRec.paints.clear();
    }
};

TEST_F(QueueTest, InputComesBeforePaintsAndPaintsBeforeTimers) {
    main->SetTimer(1, 10);
    h.Backend().AdvanceClock(10);
    main->Invalidate(nullptr, false);
    h.Backend().Push(MouseEvent(EventType::MouseDown, 5, 5));
    TheWindowManager().PostMessage(main.get(), 7, 0);
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"main:posted", "main:down(5,5)", "main:paint",
                                             "child:paint", "main:timer1@10"}));
}

TEST_F(QueueTest, InvalidationsCoalesceIntoOnePaintOfTheirBoundingRectangle) {
    Rect a{10, 10, 20, 20}, b{30, 5, 40, 15};
    main->Invalidate(&a, false);
    main->Invalidate(&b, true);
    main->SetStyle(WS_CLIPCHILDREN);  // keep the child out of it
    Drain();
    ASSERT_EQ(mainRec.paints.size(), 1u);
    // The smallest left and top with the largest right and bottom: 10 from a, 5 from b, 40 from b,
    // 20 from a.
    EXPECT_EQ(mainRec.paints[0].rect, (Rect{10, 5, 40, 20}));
    // Only the second call asked for erasing; one such request is enough for the merged paint.
    EXPECT_TRUE(mainRec.paints[0].erase);
    EXPECT_TRUE(childRec.paints.empty());
}

TEST_F(QueueTest, InvalidatingAParentThatDoesNotClipChildrenInvalidatesTheChildrenItOverlaps) {
    Rect over{150, 120, 400, 400};  // child is 100..200 x 100..150
    main->Invalidate(&over, true);
    Drain();
    ASSERT_EQ(childRec.paints.size(), 1u);
    EXPECT_EQ(childRec.paints[0].rect, (Rect{50, 20, 100, 50}));
    EXPECT_EQ(log, (std::vector<std::string>{"main:paint", "child:paint"}));  // parent first

    // Two rectangles beside the child whose bounding rectangle, which the parent paints over,
    // covers all of it: the child paints all of itself again.
    childRec.paints.clear();
    Rect left{0, 0, 50, 400}, right{300, 0, 400, 20};
    main->Invalidate(&left, true);
    main->Invalidate(&right, true);
    Drain();
    ASSERT_EQ(childRec.paints.size(), 1u);
    EXPECT_EQ(childRec.paints[0].rect, (Rect{0, 0, 100, 50}));

    log.clear();
    main->SetStyle(WS_CLIPCHILDREN);
    main->Invalidate(&over, true);
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"main:paint"}));
}

TEST_F(QueueTest, ErasePaintsTheBackgroundBeforeThePaintRuns) {
    child->SetBackground(RGB(192, 192, 192));
    child->Invalidate(nullptr, true);
    Drain();
    // The recorder draws nothing when painted, so this colour can only come from the erase. Right
    // and bottom edges are exclusive: (199,149) is the child's last pixel and (200,150) lies
    // outside it.
    EXPECT_EQ(h.Pixel(100, 100), RGB(192, 192, 192));
    EXPECT_EQ(h.Pixel(199, 149), RGB(192, 192, 192));
    EXPECT_EQ(h.Pixel(200, 150), RGB(0, 0, 0));
}

TEST_F(QueueTest, TimersRestartKillAndNeverPileUp) {
    main->SetTimer(1, 400);
    h.Backend().AdvanceClock(300);
    main->SetTimer(1, 1000);  // restarts: due at 1300
    // Without a driver the backend's wait jumps the clock to the next due timer.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(TheWindowManager().WaitMessage());
        Drain();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"main:timer1@1300", "main:timer1@2300"}));

    log.clear();
    h.Backend().AdvanceClock(5000);  // a long block: one tick, not five
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"main:timer1@7300"}));

    log.clear();
    main->KillTimer(1);
    EXPECT_FALSE(TheWindowManager().WaitMessage());  // nothing can ever come
    EXPECT_TRUE(log.empty());
}

TEST_F(QueueTest, IdleRunsOnceEachTimeTheQueueEmpties) {
    int calls = 0;
    std::vector<uint32_t> callTimes;
    main->SetTimer(3, 50);
    mainRec.onMessage = [&](const Message& m) {
        if (m.type == MsgType::Timer && GetTickCount() >= 200)
            TheWindowManager().PostQuitMessage(4);
    };
    int code = RunMessageLoop([&](long) {
        ++calls;
        callTimes.push_back(GetTickCount());
        return true;  // "more work" is not asked for again until a message has been served
    });
    EXPECT_EQ(code, 4);
    // Once at the start, then once after each of the ticks at 50, 100, 150.
    EXPECT_EQ(callTimes, (std::vector<uint32_t>{0, 50, 100, 150}));
}

TEST_F(QueueTest, ModalLoopServesOtherWindowsPaintsAndTimersButNotTheirInput) {
    std::vector<std::string> dlog;
    Recorder dialogRec{"dialog", &dlog};
    Window dialog(&dialogRec, nullptr, Rect{50, 50, 250, 150}, 0);
    main->Enable(false);
    dialog.Show(true);
    main->SetTimer(2, 100);
    bool done = false;
    dialogRec.onMessage = [&](const Message& m) {
        if (m.type == MsgType::LButtonDown) done = true;
    };
    h.Backend().Push(MouseEvent(EventType::MouseDown, 400, 300));  // on the disabled main window
    h.Backend().Push(MouseEvent(EventType::MouseDown, 120, 300));  // on its child
    main->Invalidate(nullptr, false);
    bool clicked = false;
    EXPECT_TRUE(RunModalLoop([&] {
        if (log.size() == 3 && !clicked) {
            clicked = true;
            h.Backend().Push(MouseEvent(EventType::MouseDown, 60, 60));
        }
        return done;
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"main:paint", "child:paint", "main:timer2@100"}));
    EXPECT_EQ(dlog.back(), "dialog:down(10,10)");
    EXPECT_EQ(TheWindowManager().ModalDepth(), 0);
}

TEST_F(QueueTest, HiddenTopLevelWindowExposesWhatLayBelowIt) {
    Window dialog(nullptr, nullptr, Rect{50, 60, 250, 160}, WS_VISIBLE);
    Drain();
    log.clear();
    mainRec.paints.clear();
    main->SetStyle(WS_CLIPCHILDREN);
    dialog.Show(false);
    Drain();
    ASSERT_EQ(mainRec.paints.size(), 1u);
    // The main window's origin is (0,0), so the dialog's screen rectangle is also the exposed area
    // in client coordinates.
    EXPECT_EQ(mainRec.paints[0].rect, (Rect{50, 60, 250, 160}));
    EXPECT_TRUE(mainRec.paints[0].erase);
}

TEST_F(QueueTest, CursorFollowsTheWindowUnderThePointerAtOnce) {
    h.Backend().Push(MouseEvent(EventType::MouseMove, 150, 120));
    Drain();
    EXPECT_EQ(TheWindowManager().CurrentCursor(), CursorShape::Arrow);
    main->SetCursor(CursorShape::Wait);  // the child has none of its own
    EXPECT_EQ(TheWindowManager().CurrentCursor(), CursorShape::Wait);
    EXPECT_EQ(h.Backend().LastCursor(), CursorShape::Wait);
    main->SetCursor(CursorShape::Arrow);
    EXPECT_EQ(TheWindowManager().CurrentCursor(), CursorShape::Arrow);
}

TEST_F(QueueTest, MouseInputReachesTheDeepestWindowInClientCoordinates) {
    h.Backend().Push(MouseEvent(EventType::MouseDown, 120, 130));
    h.Backend().Push(MouseEvent(EventType::MouseDown, 20, 30));
    Drain();
    EXPECT_EQ(log,
              (std::vector<std::string>{"child:down(20,30)", "child:leave", "main:down(20,30)"}));
}

// The window under the pointer hears when it no longer is, whichever way: the pointer goes
// to another window or off the screen, a window comes over it, or it stops taking input (a
// modal dialog's doing); the window then under the resting pointer has a move at it, as if the
// pointer had moved there.
TEST_F(QueueTest, TheWindowUnderThePointerHearsWhenItNoLongerIs) {
    auto seen = [this] {
        std::vector<std::string> got;
        for (const std::string& e : log)
            if (e.find(":paint") == std::string::npos) got.push_back(e);
        log.clear();
        return got;
    };
    using Log = std::vector<std::string>;
    h.Backend().Push(MouseEvent(EventType::MouseMove, 120, 130));
    h.Backend().Push(MouseEvent(EventType::MouseMove, 125, 130));
    Drain();
    EXPECT_EQ(seen(), (Log{"child:move(20,30)", "child:move(25,30)"}));
    Recorder overRec{"over", &log};
    auto over = std::make_unique<Window>(&overRec, nullptr, Rect{110, 110, 300, 300}, WS_VISIBLE);
    Drain();
    EXPECT_EQ(seen(), (Log{"child:leave", "over:move(15,20)"}));
    over->Show(false);
    Drain();
    EXPECT_EQ(seen(), (Log{"over:leave", "child:move(25,30)"}));
    over.reset();
    main->Enable(false);
    Drain();
    EXPECT_EQ(seen(), Log{"child:leave"});
    main->Enable(true);
    Drain();
    EXPECT_EQ(seen(), Log{"child:move(25,30)"});
    Event off;
    off.type = EventType::MouseLeave;
    h.Backend().Push(off);
    Drain();
    EXPECT_EQ(seen(), Log{"child:leave"});
    child->Show(false);
    main->Invalidate(nullptr, true);
    Drain();
    EXPECT_EQ(seen(), Log{});  // off the screen nothing lies under the pointer
}

TEST_F(QueueTest, WhatWasDrawnIsPresentedBeforeIdleWorkRuns) {
    int before = h.Backend().PresentCount();
    main->OwnSurface()->Fill(main->OwnSurface()->Bounds(), 0x00FF00);
    int atIdle = -1;
    RunMessageLoop([&](long) {
        atIdle = h.Backend().PresentCount();
        TheWindowManager().PostQuitMessage(0);
        return true;
    });
    EXPECT_EQ(atIdle, before + 1);
}

TEST_F(QueueTest, FocusChangesAreToldToTheWindowLosingItFirstAndMayBeHandedOn) {
    mainRec.logFocus = childRec.logFocus = true;
    TheWindowManager().SetFocus(main.get());
    TheWindowManager().SetFocus(main.get());  // no change: nothing told
    TheWindowManager().SetFocus(child.get());
    EXPECT_EQ(log, (std::vector<std::string>{"main:focus", "main:blur", "child:focus"}));
    // A window told that it took the focus hands it on (a dialog to its first control).
    log.clear();
    mainRec.onFocus = [&] { TheWindowManager().SetFocus(child.get()); };
    TheWindowManager().SetFocus(nullptr);
    TheWindowManager().SetFocus(main.get());
    EXPECT_EQ(TheWindowManager().Focus(), child.get());
    EXPECT_EQ(log,
              (std::vector<std::string>{"child:blur", "main:focus", "main:blur", "child:focus"}));
    mainRec.onFocus = nullptr;
    // The window with the focus goes: the one in front that takes input has it next, as on a
    // desktop; a disabled one is passed over.
    std::vector<std::string> other;
    Recorder aRec{"a", &other}, bRec{"b", &other};
    auto a = std::make_unique<Window>(&aRec, nullptr, Rect{10, 10, 100, 100}, WS_VISIBLE);
    auto b = std::make_unique<Window>(&bRec, nullptr, Rect{20, 20, 120, 120}, WS_VISIBLE);
    TheWindowManager().SetFocus(b.get());
    a->Enable(false);
    b.reset();
    EXPECT_EQ(TheWindowManager().Focus(), main.get());
    a->Enable(true);
    TheWindowManager().SetFocus(a.get());
    a->Show(false);
    EXPECT_EQ(TheWindowManager().Focus(), main.get());
}

TEST_F(QueueTest, APressBringsItsTopLevelWindowInFrontWithTheFocus) {
    std::vector<std::string> vlog;
    Recorder viewerRec{"viewer", &vlog};
    Window viewer(&viewerRec, nullptr, Rect{300, 100, 500, 300}, WS_VISIBLE);
    TheWindowManager().SetFocus(&viewer);
    Drain();
    vlog.clear();
    log.clear();
    mainRec.logFocus = viewerRec.logFocus = true;
    // On the viewer, in front already: nothing changes.
    h.Backend().Push(MouseEvent(EventType::MouseDown, 350, 150));
    Drain();
    EXPECT_EQ(TheWindowManager().TopLevels().back(), &viewer);
    EXPECT_EQ(vlog, (std::vector<std::string>{"viewer:down(50,50)"}));
    // On the child of the main window beside it: the main window comes in front and takes the
    // focus before the press reaches the child; the viewer stays, behind it.
    h.Backend().Push(MouseEvent(EventType::MouseDown, 120, 130));
    Drain();
    EXPECT_EQ(TheWindowManager().TopLevels().back(), main.get());
    EXPECT_EQ(TheWindowManager().Focus(), main.get());
    EXPECT_EQ(log, (std::vector<std::string>{"main:focus", "child:down(20,30)"}));
    EXPECT_TRUE(viewer.IsVisible());
    EXPECT_EQ(TheWindowManager().WindowFromPoint({350, 150}), main.get());
    // A focus inside the pressed window stays where it is.
    TheWindowManager().SetFocus(child.get());
    log.clear();
    h.Backend().Push(MouseEvent(EventType::MouseDown, 400, 300));
    Drain();
    EXPECT_EQ(TheWindowManager().Focus(), child.get());
    // A disabled window is not brought forward by a press: the press is lost.
    viewer.BringToTop();
    main->Enable(false);
    h.Backend().Push(MouseEvent(EventType::MouseDown, 20, 30));
    Drain();
    EXPECT_EQ(TheWindowManager().TopLevels().back(), &viewer);
}

TEST_F(QueueTest, TheWheelReachesTheWindowUnderThePointerWithItsNotches) {
    h.Backend().Push(MouseEvent(EventType::MouseMove, 120, 130));
    Event wheel;
    wheel.type = EventType::MouseWheel;
    wheel.wheel = -3;
    h.Backend().Push(wheel);
    wheel.wheel = 0;  // no turn: nothing
    h.Backend().Push(wheel);
    h.Backend().Push(MouseEvent(EventType::MouseMove, 20, 30));
    wheel.wheel = 2;
    h.Backend().Push(wheel);
    Drain();
    EXPECT_EQ(log,
              (std::vector<std::string>{"child:move(20,30)", "child:wheel-3(20,30)", "child:leave",
                                        "main:move(20,30)", "main:wheel2(20,30)"}));
    // A disabled window loses it (and hears that the pointer's input is no longer its).
    log.clear();
    main->Enable(false);
    h.Backend().Push(wheel);
    Drain();
    EXPECT_EQ(log, std::vector<std::string>{"main:leave"});
}
