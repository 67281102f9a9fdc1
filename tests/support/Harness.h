// Runs code on the headless backend and acts on it as a user does: move, click, key, let time
// pass; and reads what a user sees: pixels, the cursor, which windows show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WindowManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace test {

// A window handler that ignores everything: for windows that only stand somewhere.
struct NullHandler : plat::WindowHandler {
    void HandleMessage(plat::Window&, const plat::Message&) override {}
    void HandlePaint(plat::Window&, const plat::PaintRequest&) override {}
};

// The main window of a platform test, shown at the screen's origin: `width` × `height`, its
// caption counted as 20 pixels above the client area, as the program's frame counts its own.
inline std::unique_ptr<plat::Window> ShownMainWindow(plat::WindowHandler& handler, int width,
                                                     int height) {
    auto main =
        std::make_unique<plat::Window>(&handler, nullptr, plat::Rect{0, 0, width, height}, 0);
    main->MakeMainWindow(20);
    main->Show(true);
    return main;
}

// The platform runs from the harness's making to its end, with the identity given (a test of
// the platform alone gives none). At the end the harness fails the test when a modal loop still
// waits, or when diagnostics were reported that the test did not take.
class Harness {
  public:
    explicit Harness(plat::ProgramIdentity identity = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    plat::HeadlessBackend& Backend() { return backend_; }
    // The diagnostics reported so far, taken: the harness does not count them at its end.
    std::vector<std::string> TakeDiagnostics() { return backend_.TakeDiagnostics(); }

    // Run `entry` as the program, on its own thread, until it first waits for input.
    void Start(std::function<int()> entry);
    bool Running() const { return backend_.ProgramRunning(); }
    int ExitCode() const { return exitCode_; }

    // What a user does. Each returns when the program waits again.
    void Move(int x, int y);
    // The pointer leaves the screen (the desktop's window).
    void Leave();
    void Press(int x, int y, int button = plat::ButtonLeft);
    void Release(int x, int y, int button = plat::ButtonLeft);
    void Click(int x, int y);
    // Press at the first point, move to the second in a few steps, release there.
    void Drag(int x0, int y0, int x1, int y1);
    // Turn the wheel over (x, y): positive notches away from the user.
    void Wheel(int x, int y, int notches);
    // A key pressed and released; with `shift`, while a Shift key is held.
    void Key(int key, bool shift = false);
    // A finger put down, slid and lifted (`finger` tells fingers apart); a tap is a finger put
    // down and lifted at once at the same point.
    void TouchDown(int x, int y, int64_t finger = 1);
    void TouchMove(int x, int y, int64_t finger = 1);
    void TouchUp(int x, int y, int64_t finger = 1);
    void Tap(int x, int y);
    void CloseRequest();
    void Advance(uint32_t ms);
    void RunUntilIdle();

    uint32_t Now() { return backend_.Ticks(); }

    // What a user sees.
    plat::Surface Screen() const;
    plat::COLORREF Pixel(int x, int y) const;
    plat::CursorShape Cursor() const { return plat::TheWindowManager().CurrentCursor(); }
    // Write the screen as a PNG (for looking at a failure).
    bool SavePng(const std::string& path) const;

  private:
    void Send(const plat::Event& e);
    void SendTouch(plat::EventType type, int x, int y, int64_t finger);

    plat::HeadlessBackend backend_;
    int exitCode_ = -1;
};

}  // namespace test
