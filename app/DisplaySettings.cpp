#include "app/DisplaySettings.h"

#include "app/Application.h"
#include "framework/Profile.h"

namespace {

// The same file as the program's settings, wherever that was found.
TProfile DisplayProfile() {
    TProfile display("Display", "Tarnwick.ini");
    display.SetFileName(SettingsProfile.FileName());
    return display;
}

}  // namespace

cDisplaySettings ReadDisplaySettings() {
    const TProfile display = DisplayProfile();
    cDisplaySettings settings;
    settings.ColourSafe = display.GetInt("ColourSafe", 0) != 0;
    settings.Europe = EditionOfYear(display.GetString("Europe")).value_or(cEdition::Europe1993);
    std::string language = display.GetString("Language");
    if (!language.empty()) settings.Language = language;
    return settings;
}

bool KeepLanguage(const std::string& code) {
    return DisplayProfile().WriteString("Language", code);
}
