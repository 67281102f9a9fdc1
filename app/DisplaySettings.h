// How the map is shown and in which language: the section "Display" of the settings file, read
// once at start-up, with the same rules as the rest of the file (names without regard to case,
// a value's leading digits, defaults for whatever is missing). A teacher sets "ColourSafe" and
// "Europe" by hand; "Language" is also written when a pupil picks a language in the program.
// Every key of the section is read here, so that a new one is added in one place.
#pragma once

#include <optional>
#include <string>

#include "context/Edition.h"

struct cDisplaySettings {
    // "ColourSafe": nonzero lights the map in the colour-safe palette; 0 when absent.
    bool ColourSafe = false;
    // "Europe": exactly 2026 (blanks round it aside) shows today's Europe; any other value, or
    // none, the program's own of 1993.
    cEdition Europe = cEdition::Europe1993;
    // "Language": the code of the language to speak ("de", "en"), blanks round it aside; none,
    // or a language the program does not speak, leaves the choice to the system.
    std::optional<std::string> Language;
};

// The section as the settings file holds it now.
cDisplaySettings ReadDisplaySettings();

// Keeps the language picked in the program for the next runs; false when the file could not
// be written (the choice then holds for this run only).
bool KeepLanguage(const std::string& code);
