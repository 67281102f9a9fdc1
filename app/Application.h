// The application object: keeps the frame hidden until its own start-up shows it, switches
// on the styled dialog controls, runs the message loop.
#pragma once

#include <optional>
#include <string>

#include "context/Edition.h"
#include "framework/Application.h"
#include "framework/Profile.h"

class cApplication : public TApplication {
  public:
    cApplication();
    bool InitInstance() override;
};

class cTarnwickApplication : public cApplication {
  public:
    // The edition and the language asked for on the command line, if any; without them, the
    // settings file's (and for the language, the system's).
    explicit cTarnwickApplication(std::optional<cEdition> europe = std::nullopt,
                                  std::optional<std::string> language = std::nullopt);
    void InitMainWindow() override;

  private:
    std::optional<cEdition> asked_;
    std::optional<std::string> language_;
};

// The settings file: section "SessionInfo" of "Tarnwick.ini".
extern TProfile SettingsProfile;

// Constructs the application, runs it, destroys it; the run's status. The platform must be
// set up with a backend first. `europe` and `language` are what the command line asked for.
int RunTarnwick(std::optional<cEdition> europe = std::nullopt,
                std::optional<std::string> language = std::nullopt);

// Who the program is, for the platform: its name, its folder, its help file.
plat::ProgramIdentity TarnwickIdentity();
