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

// The edition holds for the run: the settings file is read for it once, here.
void cTarnwickApplication::InitMainWindow() {
    Europe = asked_ ? *asked_ : ReadDisplaySettings().Europe;
    SetMainWindow(new cTarnwickWindow(nullptr, "Tarnwick", Europe));
}

int RunTarnwick(std::optional<cEdition> europe) {
    auto* app = new cTarnwickApplication(europe);
    int status = app->Run();
    delete app;
    return status;
}
