#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include "tests/support/Png.h"

namespace test {

Harness::Harness(plat::ProgramIdentity identity) {
    plat::Init(backend_, std::move(identity));
}

Harness::~Harness() {
    if (backend_.ProgramRunning()) {
        if (plat::TheWindowManager().ModalDepth() > 0)
            ADD_FAILURE() << "the test ended while a modal loop still waited for input";
        backend_.StopProgram();
    }
    plat::Shutdown();
    for (const std::string& line : backend_.Diagnostics())
        ADD_FAILURE() << "a diagnostic the test did not expect: " << line;
}

void Harness::Start(std::function<int()> entry) {
    backend_.StartProgram([this, entry = std::move(entry)] { exitCode_ = entry(); });
}

void Harness::Send(const plat::Event& e) {
    backend_.Push(e);
    RunUntilIdle();
}

void Harness::Move(int x, int y) {
    plat::Event e;
    e.type = plat::EventType::MouseMove;
    e.x = x;
    e.y = y;
    Send(e);
}

void Harness::Leave() {
    plat::Event e;
    e.type = plat::EventType::MouseLeave;
    Send(e);
}

void Harness::Press(int x, int y, int button) {
    plat::Event e;
    e.type = plat::EventType::MouseDown;
    e.x = x;
    e.y = y;
    e.button = button;
    Send(e);
}

void Harness::Release(int x, int y, int button) {
    plat::Event e;
    e.type = plat::EventType::MouseUp;
    e.x = x;
    e.y = y;
    e.button = button;
    Send(e);
}

void Harness::Click(int x, int y) {
    Move(x, y);
    Press(x, y);
    Release(x, y);
}

void Harness::Drag(int x0, int y0, int x1, int y1) {
    Move(x0, y0);
    Press(x0, y0);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
        Move(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
    Release(x1, y1);
}

void Harness::Wheel(int x, int y, int notches) {
    Move(x, y);
    plat::Event e;
    e.type = plat::EventType::MouseWheel;
    e.wheel = notches;
    Send(e);
}

void Harness::Key(int key, bool shift) {
    plat::Event e;
    e.type = plat::EventType::KeyDown;
    e.key = key;
    e.shift = shift;
    Send(e);
    e.type = plat::EventType::KeyUp;
    Send(e);
}

void Harness::SendTouch(plat::EventType type, int x, int y, int64_t finger) {
    plat::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.finger = finger;
    Send(e);
}

void Harness::TouchDown(int x, int y, int64_t finger) {
    SendTouch(plat::EventType::TouchDown, x, y, finger);
}

void Harness::TouchMove(int x, int y, int64_t finger) {
    SendTouch(plat::EventType::TouchMove, x, y, finger);
}

void Harness::TouchUp(int x, int y, int64_t finger) {
    SendTouch(plat::EventType::TouchUp, x, y, finger);
}

void Harness::Tap(int x, int y) {
    TouchDown(x, y);
    TouchUp(x, y);
}

void Harness::CloseRequest() {
    plat::Event e;
    e.type = plat::EventType::Close;
    Send(e);
}

void Harness::Advance(uint32_t ms) {
    backend_.RunProgram(backend_.Ticks() + ms);
}

void Harness::RunUntilIdle() {
    backend_.RunProgram(std::nullopt);
}

plat::Surface Harness::Screen() const {
    plat::Surface s;
    plat::TheWindowManager().ComposeScreen(s);
    return s;
}

plat::COLORREF Harness::Pixel(int x, int y) const {
    return plat::ColorFromPixel(Screen().Pixel(x, y));
}

bool Harness::SavePng(const std::string& path) const {
    return WritePng(path, Screen());
}

}  // namespace test
