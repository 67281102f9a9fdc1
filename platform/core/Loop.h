// Message loops: the program's main loop with idle processing, and nested loops for modal
// dialogs.
#pragma once

#include <functional>

#include "platform/core/Window.h"

namespace plat {

// Called with each message before it is dispatched; true when it was handled (a dialog's
// Escape and Enter keys).
using PreTranslate = std::function<bool(const Message&)>;

// Runs until a quit is posted or no input can ever come; returns the quit code. `idle` runs
// once each time the queue has emptied after a message was dispatched (and once at the
// start), after what was drawn has been presented; then the loop blocks until a message or a
// timer is due, so a program at rest uses no CPU. Work `idle` leaves for later runs after the
// next message. It gets the number of calls since the last message.
int RunMessageLoop(const std::function<void(long)>& idle, const PreTranslate& preTranslate = {});

// A nested loop that serves every window's messages until `done` answers true. Input to
// disabled windows is dropped as everywhere. False when the run must end (quit posted, or no
// more input can come); a posted quit stays posted for the outer loops.
bool RunModalLoop(const std::function<bool()>& done, const PreTranslate& preTranslate = {});

}  // namespace plat
