// The program's windows in words for a screen reader (platform/core/Spoken.h): each dialog in
// front with its title, texts, buttons, boxes and sliders; the main window's buttons and the
// texts its windows give (TWindow::SetSpokenText); a window of the platform's own (the help)
// as it describes itself. The application hands this to the platform while it runs.
#pragma once

#include <vector>

#include "platform/core/Spoken.h"

std::vector<plat::SpokenWindow> DescribeWindows();
