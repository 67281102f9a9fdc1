#include "platform/core/Platform.h"

#include <stdexcept>

#include "platform/core/WindowManager.h"
#include "platform/help/HelpService.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/sound/SoundService.h"
#include "platform/text/Catalogue.h"
#include "platform/text/GlyphCache.h"

namespace plat {

namespace {
// The platform in use. It stays set while the platform is destroyed, so that what goes last
// (the help viewer's window, say) still finds the window tree it leaves.
Platform* g_platform = nullptr;
}  // namespace

Platform::Platform(Backend& backend, ProgramIdentity identity)
    : backend_(backend),
      identity_(std::move(identity)),
      text_(std::make_unique<text::GlyphCache>()),
      catalogue_(std::make_unique<Catalogue>()),
      windows_(std::make_unique<WindowManager>(backend)),
      sound_(std::make_unique<SoundService>(*this)),
      help_(std::make_unique<HelpService>(*this)) {
    SetProgramDir(std::nullopt);
}

void Platform::SetLanguage(std::string code, Catalogue catalogue) {
    language_ = std::move(code);
    *catalogue_ = std::move(catalogue);
    backend_.LanguageInUse(language_);
    help_->LanguageChanged();
}

Platform::~Platform() = default;

void Platform::SetProgramDir(std::optional<std::string> dir) {
    if (dir)
        programDir_ = std::move(*dir);
    else
        programDir_ = identity_.programDir.empty() ? ExecutableDir() : identity_.programDir;
}

std::string Platform::SettingsPath(std::string_view fileName) const {
#ifdef _WIN32
    // Windows names a program's folder in the user's application data as the program is named.
    return ResolveSettingsPath(fileName, programDir_,
                               identity_.folderName.empty() ? "" : identity_.name);
#else
    return ResolveSettingsPath(fileName, programDir_, identity_.folderName);
#endif
}

void Init(Backend& backend, ProgramIdentity identity) {
    if (g_platform) throw std::logic_error("the platform is already initialised");
    g_platform = new Platform(backend, std::move(identity));
}

void Shutdown() {
    delete g_platform;
    g_platform = nullptr;
}

bool Initialized() {
    return g_platform != nullptr;
}

Platform& Current() {
    if (!g_platform) throw std::logic_error("the platform is not initialised");
    return *g_platform;
}

}  // namespace plat
