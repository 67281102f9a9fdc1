#include "app/Application.h"

#include "app/DisplaySettings.h"
#include "app/MainWindow.h"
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

cTarnwickApplication::cTarnwickApplication(std::optional<cEdition> europe) : asked_(europe) {}

// How the map is shown holds for the run: the settings file's [Display] is read once, here.
void cTarnwickApplication::InitMainWindow() {
    const cDisplaySettings display = ReadDisplaySettings();
    SetMainWindow(new cTarnwickWindow(nullptr, "Tarnwick", asked_.value_or(display.Europe),
                                      display.ColourSafe));
}

int RunTarnwick(std::optional<cEdition> europe) {
    auto* app = new cTarnwickApplication(europe);
    int status = app->Run();
    delete app;
    return status;
}
