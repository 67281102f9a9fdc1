// A small program on the desktop backend for the smoke test under Xvfb: a main window with a
// few coloured blocks, every mouse, wheel and key message written to standard output in window
// coordinates, and an exit with status 0 on the desktop's close request.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/core/Loop.h"
#include "platform/core/WindowManager.h"
#include "platform/sdl/SdlBackend.h"

using namespace plat;

namespace {

constexpr int kCaption = 40;  // 640 × 480 outside, 640 × 440 inside

// What the script looks for on the screenshot: blocks of pure colour on light grey.
void Draw(Surface& s) {
    s.Fill(s.Bounds(), 0xC0C0C0);
    s.Fill({100, 100, 200, 150}, 0xFF0000);  // red
    s.Fill({300, 200, 400, 300}, 0x0000FF);  // blue
    s.Fill({600, 400, 640, 440}, 0x008000);  // green, in the bottom-right corner
}

const char* MouseName(MsgType t) {
    switch (t) {
        case MsgType::MouseMove:
            return "move";
        case MsgType::LButtonDown:
            return "ldown";
        case MsgType::LButtonUp:
            return "lup";
        case MsgType::RButtonDown:
            return "rdown";
        case MsgType::RButtonUp:
            return "rup";
        default:
            return nullptr;
    }
}

struct Program : WindowHandler {
    void HandleMessage(Window& w, const Message& m) override {
        if (const char* name = MouseName(m.type)) {
            std::printf("%s %d %d\n", name, m.pt.x, m.pt.y);
        } else if (m.type == MsgType::MouseWheel) {
            std::printf("wheel %d %d %d\n", m.wheel, m.pt.x, m.pt.y);
        } else if (m.type == MsgType::KeyDown || m.type == MsgType::KeyUp) {
            std::printf("%s %d%s\n", m.type == MsgType::KeyDown ? "keydown" : "keyup", m.key,
                        m.shift ? " shift" : "");
            // W and N switch the window's cursor to the wait cursor and back to the arrow.
            if (m.type == MsgType::KeyDown && (m.key == 'W' || m.key == 'N'))
                w.SetCursor(m.key == 'W' ? CursorShape::Wait : CursorShape::Arrow);
        } else if (m.type == MsgType::Close) {
            std::printf("close\n");
            TheWindowManager().PostQuitMessage(0);
        }
        std::fflush(stdout);
    }
    void HandlePaint(Window& w, const PaintRequest&) override { Draw(*w.OwnSurface()); }
};

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
    if (!backend) {
        std::fprintf(stderr, "tw_smoke: %s\n", error.c_str());
        return 1;
    }
    Init(*backend);
    int code = 0;
    {
        Program program;
        Window main(&program, nullptr, Rect{0, 0, 640, 480}, WS_CAPTION | WS_SYSMENU);
        main.MakeMainWindow(kCaption);
        TheWindowManager().SetScreenTitle("Tarnwick smoke");
        Surface icon(32, 32, 0x0000FF);
        TheWindowManager().SetScreenIcon(icon);
        main.Show(true);
        bool first = true;
        code = RunMessageLoop([&](long) {
            if (first) {
                // The first paint is done: show it, and say when it reached the desktop.
                first = false;
                TheWindowManager().PresentScreen();
                timespec ts{};
                clock_gettime(CLOCK_REALTIME, &ts);
                std::printf("shown %lld.%06ld scale %d\n", static_cast<long long>(ts.tv_sec),
                            ts.tv_nsec / 1000, backend->Scale());
                std::fflush(stdout);
            }
            return false;
        });
    }
    Shutdown();
    return code;
}
