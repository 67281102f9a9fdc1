// What the screen shows, in words, for a screen reader: the live text (the status line, read
// out when it changes), each open dialog with its title and controls, and the texts of other
// windows (the facts of a details view). The framework describes the windows; the platform
// hands the description to the backend whenever it changes, and a backend that can speak (the
// page's accessibility tree) shows it. A control is operated by an Act event at its place.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace plat {

struct SpokenControl {
    enum class Kind { Text, Button, CheckBox, Slider };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, as the program's texts are
    bool checked = false;
    int value = 0;  // a slider's position and range
    int min = 0;
    int max = 0;
    Rect rect;  // where the control stands on the screen; an Act goes to its middle
    friend bool operator==(const SpokenControl&, const SpokenControl&) = default;
};

// In reading order: row by row from the top, each row from the left.
struct SpokenWindow {
    std::string title;
    bool dialog = false;  // a dialog, in front of the program; else texts of the main window
    std::vector<SpokenControl> controls;
    friend bool operator==(const SpokenWindow&, const SpokenWindow&) = default;
};

struct SpokenScreen {
    std::string live;
    // Counts the live texts given: the same text given again is read out again.
    unsigned liveCount = 0;
    std::vector<SpokenWindow> windows;
    friend bool operator==(const SpokenScreen&, const SpokenScreen&) = default;
};

}  // namespace plat
