// The application object: keeps the frame hidden until its own start-up shows it, switches
// on the styled dialog controls, runs the message loop.
#pragma once

#include "framework/Application.h"
#include "framework/Profile.h"

class cApplication : public TApplication {
  public:
    cApplication();
    bool InitInstance() override;
};

class cTarnwickApplication : public cApplication {
  public:
    void InitMainWindow() override;
};

// The settings file: section "SessionInfo" of "Tarnwick.ini".
extern TProfile SettingsProfile;

// Constructs the application, runs it, destroys it; the run's status. The platform must be
// set up with a backend first.
int RunTarnwick();

// Who the program is, for the platform: its name, its folder, its help file.
plat::ProgramIdentity TarnwickIdentity();
