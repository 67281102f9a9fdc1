// The platform's state, in one object: the backend it runs on, the window tree with the message
// queue and the clock, the text rasteriser, the sound service, the help service, the framework's
// application object and the program's identity. Init makes it and Shutdown destroys it; no
// other part of the platform keeps state of its own between calls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Forward.h"

namespace plat {

// Who the program is, as the program tells the platform when it starts it.
struct ProgramIdentity {
    // Shown in the platform's own captions ("<name> Help").
    std::string name;
    // The program's folder in the user's configuration directory and in the install's data
    // directory (<prefix>/share/<folderName>); without one, both are the program's folder.
    // (Windows names the configuration folder as the program is named.)
    std::string folderName;
    // The help file WinHelp opens when the program names none.
    std::string helpFile;
    // The folder the program lies in; empty: the running executable's.
    std::string programDir;
};

// The framework's application object, as the platform keeps it for the framework.
class ApplicationObject {
  public:
    virtual ~ApplicationObject() = default;
};

class Platform {
  public:
    Platform(Backend& backend, ProgramIdentity identity);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Backend& GetBackend() { return backend_; }
    const ProgramIdentity& Identity() const { return identity_; }
    // The folder taken as the program's: the identity's, else the running executable's.
    const std::string& ProgramDir() const { return programDir_; }
    // Tests take a folder of their own as the program's (nothing: the one above again).
    void SetProgramDir(std::optional<std::string> dir);
    // Where the settings file of that name lives, for this program.
    std::string SettingsPath(std::string_view fileName) const;

    WindowManager& Windows() { return *windows_; }
    text::GlyphCache& Text() { return *text_; }
    SoundService& Sound() { return *sound_; }
    HelpService& Help() { return *help_; }

    // The language the program speaks ("en", its own, until it sets another) and the catalogue
    // its texts are translated by (empty for English). Setting them shows the help anew.
    const std::string& Language() const { return language_; }
    const Catalogue& Translations() const { return *catalogue_; }
    void SetLanguage(std::string code, Catalogue catalogue);

    // The framework's application object while one exists.
    void SetApplication(ApplicationObject* application) { application_ = application; }
    ApplicationObject* Application() const { return application_; }

  private:
    Backend& backend_;
    ProgramIdentity identity_;
    std::string programDir_;
    ApplicationObject* application_ = nullptr;
    // Made in this order and destroyed in the reverse one: the help viewer's window goes while
    // the window tree still stands.
    std::unique_ptr<text::GlyphCache> text_;
    std::string language_ = "en";
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<WindowManager> windows_;
    std::unique_ptr<SoundService> sound_;
    std::unique_ptr<HelpService> help_;
};

// The platform in use: made by the program entry (or a test) with its backend and the
// program's identity, and ended before the backend goes. Init while one runs is a mistake.
void Init(Backend& backend, ProgramIdentity identity = {});
void Shutdown();
bool Initialized();
Platform& Current();

}  // namespace plat
