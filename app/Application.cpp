#include "app/Application.h"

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

void cTarnwickApplication::InitMainWindow() {
    SetMainWindow(new cTarnwickWindow(nullptr, "Tarnwick"));
}

int RunTarnwick() {
    auto* app = new cTarnwickApplication();
    int status = app->Run();
    delete app;
    return status;
}
