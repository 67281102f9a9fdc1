// How the map is shown: the section "Display" of the settings file, read once at start-up,
// with the same rules as the rest of the file (names without regard to case, a value's leading
// digits, defaults for whatever is missing). Nothing here is ever written: a teacher sets the
// keys by hand. Every key of the section is read here, so that a new one is added in one place.
#pragma once

struct cDisplaySettings {
    // "ColourSafe": nonzero lights the map in the colour-safe palette; 0 when absent.
    bool ColourSafe = false;
};

// The section as the settings file holds it now.
cDisplaySettings ReadDisplaySettings();
