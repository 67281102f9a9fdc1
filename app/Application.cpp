#include "app/Application.h"

#include "app/DisplaySettings.h"
#include "app/Languages.h"
#include "app/MainWindow.h"
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "resources/dialogs/DialogTemplates.h"

TProfile SettingsProfile("SessionInfo", "Tarnwick.ini");

plat::ProgramIdentity TarnwickIdentity() {
    return {"Tarnwick", "tarnwick", "Tarnwick.hlp", ""};
}

// Hidden, whatever show command the program was started with. The program's module carries
// its dialog templates.
cApplication::cApplication() : TApplication(nullptr, &TModule::Program()) {
    nCmdShow = SW_HIDE;
    SetDialogTemplates(res::kDialogTemplates);
}

bool cApplication::InitInstance() {
    if (!TApplication::InitInstance()) return false;
    EnableBWCC();
    return true;
}

cTarnwickApplication::cTarnwickApplication(std::optional<cEdition> europe,
                                           std::optional<std::string> language)
    : asked_(europe), language_(std::move(language)) {}

// How the map is shown holds for the run: the settings file's [Display] is read once, here,
// and the language is in place before the first window shows a text.
void cTarnwickApplication::InitMainWindow() {
    const cDisplaySettings display = ReadDisplaySettings();
    UseLanguage(ChooseLanguage(language_, display.Language,
                               plat::Current().GetBackend().SystemLanguages()));
    SetMainWindow(new cTarnwickWindow(nullptr, "Tarnwick", asked_.value_or(display.Europe),
                                      display.ColourSafe));
}

int RunTarnwick(std::optional<cEdition> europe, std::optional<std::string> language) {
    cTarnwickApplication app(europe, std::move(language));
    return app.Run();
}
