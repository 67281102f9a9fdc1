#include "platform/core/Loop.h"

#include "platform/core/WindowManager.h"

namespace plat {

int RunMessageLoop(const std::function<void(long)>& idle, const PreTranslate& preTranslate) {
    WindowManager& sys = TheWindowManager();
    bool idleArmed = true;
    long idleCount = 0;
    for (;;) {
        Message m;
        while (sys.PeekMessage(m)) {
            if (m.type == MsgType::Quit) return sys.QuitCode();
            if (!preTranslate || !preTranslate(m)) sys.DispatchMessage(m);
            idleArmed = true;
            idleCount = 0;
        }
        if (idleArmed && idle) {
            idleArmed = false;
            // What the messages drew is seen before idle work (the start-up loads its data
            // there) holds the program up.
            sys.PresentScreen();
            idle(idleCount++);
            continue;
        }
        if (!sys.WaitMessage()) return sys.QuitPosted() ? sys.QuitCode() : 0;
    }
}

bool RunModalLoop(const std::function<bool()>& done, const PreTranslate& preTranslate) {
    WindowManager& sys = TheWindowManager();
    sys.EnterModal();
    bool ok = true;
    while (!done()) {
        Message m;
        if (sys.PeekMessage(m)) {
            if (m.type == MsgType::Quit) {
                ok = false;
                break;
            }
            if (!preTranslate || !preTranslate(m)) sys.DispatchMessage(m);
            continue;
        }
        if (!sys.WaitMessage()) {
            ok = false;
            break;
        }
    }
    sys.LeaveModal();
    return ok;
}

}  // namespace plat
