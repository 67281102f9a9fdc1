#include "platform/help/HelpService.h"

#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/core/Platform.h"
#include "platform/core/WindowManager.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpViewer.h"

namespace plat {

namespace fs = std::filesystem;

std::vector<std::string> HelpFileCandidates(std::string_view fileName, const std::string& exeDir,
                                            std::string_view folderName) {
    const fs::path name = PathFromUtf8(fileName);
    if (name.is_absolute()) return {Utf8FromPath(name)};
    const fs::path dir = PathFromUtf8(exeDir);
    std::vector<std::string> candidates{Utf8FromPath(dir / name)};
    if (!folderName.empty())
        candidates.push_back(Utf8FromPath(
            (dir / ".." / "share" / PathFromUtf8(folderName) / name).lexically_normal()));
    return candidates;
}

std::vector<std::string> HelpFileCandidates(std::string_view fileName, const std::string& exeDir) {
    std::string_view folder = Initialized() ? Current().Identity().folderName : std::string_view{};
    return HelpFileCandidates(fileName, exeDir, folder);
}

bool WinHelp(Window* owner, const char* file, unsigned command, uintptr_t data) {
    return Initialized() && Current().Help().WinHelp(owner, file, command, data);
}

HelpViewer* CurrentHelpViewer() {
    return Initialized() ? Current().Help().Viewer() : nullptr;
}

HelpService::HelpService(Platform& platform) : platform_(platform) {}

HelpService::~HelpService() {
    CloseViewer();
}

bool HelpService::CloseViewer() {
    if (!viewer_) return false;
    viewer_.reset();
    return true;
}

bool HelpService::WinHelp(Window*, const char* file, unsigned command, uintptr_t) {
    if (command == HELP_QUIT) return CloseViewer();
    if (command != HELP_INDEX && command != HELP_CONTEXT) return false;
    if (viewer_) {
        viewer_->ShowContents();
        viewer_->GetWindow().BringToTop();
    } else {
        Open(file && *file ? file : platform_.Identity().helpFile);
    }
    platform_.Windows().SetFocus(&viewer_->GetWindow());
    return true;
}

void HelpService::Open(const std::string& name) {
    const std::string shown = Utf8FromPath(PathFromUtf8(name).filename());
    std::optional<HelpFile> file;
    std::string notice = "The help file " + shown + " could not be found beside the program.";
    for (const std::string& path :
         HelpFileCandidates(name, platform_.ProgramDir(), platform_.Identity().folderName)) {
        std::error_code ec;
        if (!fs::exists(PathFromUtf8(path), ec)) continue;
        Result<HelpFile> loaded = LoadHelpFile(path, HelpSignature(platform_.Identity().name));
        if (loaded)
            file.emplace(std::move(*loaded));
        else
            notice = "The help file " + shown + " could not be read: " + loaded.Error().ToString();
        break;
    }
    if (file) notice.clear();
    const std::string& program = platform_.Identity().name;
    std::string caption = program.empty() ? "Help" : program + " Help";
    viewer_ = std::make_unique<HelpViewer>(std::move(caption), std::move(file), std::move(notice),
                                           [this] { CloseViewer(); });
}

}  // namespace plat
