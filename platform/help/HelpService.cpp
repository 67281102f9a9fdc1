#include "platform/help/HelpService.h"

#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/core/Platform.h"
#include "platform/core/WindowManager.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Translate.h"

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

void HelpService::LanguageChanged() {
    if (viewer_) viewer_->Reload(Caption(), Translated(), Notice());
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
    shown_ = Utf8FromPath(PathFromUtf8(name).filename());
    english_.reset();
    readError_.reset();
    for (const std::string& path :
         HelpFileCandidates(name, platform_.ProgramDir(), platform_.Identity().folderName)) {
        std::error_code ec;
        if (!fs::exists(PathFromUtf8(path), ec)) continue;
        Result<HelpFile> loaded = LoadHelpFile(path, HelpSignature(platform_.Identity().name));
        if (loaded)
            english_.emplace(std::move(*loaded));
        else
            readError_ = loaded.Error().ToString();
        break;
    }
    viewer_ =
        std::make_unique<HelpViewer>(Caption(), Translated(), Notice(), [this] { CloseViewer(); });
    if (programButton_) viewer_->SetProgramButton(programLabel_, programButton_);
}

std::string HelpService::Caption() const {
    const std::string& program = platform_.Identity().name;
    return program.empty() ? Tr("Help") : FillIn(Tr("%s Help"), program);
}

std::string HelpService::Notice() const {
    if (english_) return {};
    if (readError_)
        return FillIn(Tr("The help file %s could not be read:"), shown_) + " " + *readError_;
    return FillIn(Tr("The help file %s could not be found beside the program."), shown_);
}

std::optional<HelpFile> HelpService::Translated() const {
    if (!english_) return std::nullopt;
    return TranslateHelp(*english_, [](std::string_view text) { return TrFind("help", text); });
}

void HelpService::SetProgramButton(std::string label, std::function<void()> action) {
    programLabel_ = std::move(label);
    programButton_ = std::move(action);
    if (viewer_) viewer_->SetProgramButton(programLabel_, programButton_);
}

}  // namespace plat
