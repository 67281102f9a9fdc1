// How the map is shown: the section "Display" of the settings file, read once at start-up,
// with the same rules as the rest of the file (names without regard to case, a value's leading
// digits, defaults for whatever is missing). Nothing here is ever written: a teacher sets the
// keys by hand. Every key of the section is read here, so that a new one is added in one place.
#pragma once

#include "context/Edition.h"

struct cDisplaySettings {
    // "ColourSafe": nonzero lights the map in the colour-safe palette; 0 when absent.
    bool ColourSafe = false;
    // "Europe": exactly 2026 (blanks round it aside) shows today's Europe; any other value, or
    // none, the program's own of 1993.
    cEdition Europe = cEdition::Europe1993;
};

// The section as the settings file holds it now.
cDisplaySettings ReadDisplaySettings();
