// The help viewer's text laid out: a topic, or a notice that stands in for one, in the viewer's
// fonts, wrapped to a width. Pure: fonts and a width in, lines out; no window is needed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"
#include "platform/help/HelpFile.h"
#include "platform/text/Font.h"

namespace plat {

struct HelpFonts {
    Font body{9};
    Font heading{11, true};
    Font title{13, true};
};

// A run of text on one line, where it stands in the text area before scrolling.
struct HelpLine {
    Rect rect;
    std::string text;
    std::string target;    // a link's topic, or empty
    bool heading = false;  // a heading or the topic's title
    bool title = false;    // the topic's title
};

struct HelpLayout {
    std::vector<HelpLine> lines;
    int height = 0;  // of the whole text, with the blank above and below it
};

// `width` is the text area's; the text keeps a margin on either side. Words wrap at blanks; a
// word wider than the line is cut inside, as much of it on each line as fits. Runs of the same
// link (or of plain text) on one line join into one.
HelpLayout LayoutHelpTopic(const HelpTopic& topic, const HelpFonts& fonts, int width);
HelpLayout LayoutHelpNotice(std::string_view notice, const HelpFonts& fonts, int width);

// The font a line is written in.
const Font& FontOf(const HelpLine& line, const HelpFonts& fonts);

}  // namespace plat
