#include "app/DisplaySettings.h"

#include "app/Application.h"
#include "framework/Profile.h"

cDisplaySettings ReadDisplaySettings() {
    // The same file as the program's settings, wherever that was found.
    TProfile display("Display", "Tarnwick.ini");
    display.SetFileName(SettingsProfile.FileName());
    cDisplaySettings settings;
    settings.ColourSafe = display.GetInt("ColourSafe", 0) != 0;
    settings.Europe = EditionOfYear(display.GetString("Europe")).value_or(cEdition::Europe1993);
    return settings;
}
