// The help service: WinHelp's commands as the program gives them, the search for the help file
// beside the program or in the install's data folder, and the one viewer open. The platform
// owns the service; the calls below go to the one in use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Forward.h"
#include "platform/help/HelpFile.h"

namespace plat {

// WinHelp commands, with the original platform's values.
inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_INDEX = 0x0003;

// HELP_INDEX opens the viewer on the file's contents topic (or brings the open one to the top
// and shows the contents again); HELP_QUIT closes it. Without a file name, the program's own
// help file is opened. A file that is missing or broken is reported in the viewer's own
// window. True when the command was carried out.
bool WinHelp(Window* owner, const char* file, unsigned command, uintptr_t data);

// Where a help file of that name is looked for, in order: beside the program, then the
// install's data folder (<exe dir>/../share/<folderName>/). An absolute name is taken as it is.
// The folder may be given with either separator; the candidates are spelt with the system's.
std::vector<std::string> HelpFileCandidates(std::string_view fileName, const std::string& exeDir,
                                            std::string_view folderName);
// The same with the folder name of the program in use.
std::vector<std::string> HelpFileCandidates(std::string_view fileName, const std::string& exeDir);

// The viewer open now, or null.
HelpViewer* CurrentHelpViewer();

class HelpService {
  public:
    explicit HelpService(Platform& platform);
    // A viewer still open goes with the service, its window before the window tree.
    ~HelpService();
    HelpService(const HelpService&) = delete;
    HelpService& operator=(const HelpService&) = delete;

    bool WinHelp(Window* owner, const char* file, unsigned command, uintptr_t data);
    HelpViewer* Viewer() const { return viewer_.get(); }
    // Closes the open viewer; false when none was open.
    bool CloseViewer();
    // The program speaks another language now: an open viewer shows its topic in it.
    void LanguageChanged();
    // A button of the program's own in the viewer's row, its label English (shown in the
    // language in use), pressing it runs `action`; an empty action takes it away.
    void SetProgramButton(std::string label, std::function<void()> action);

  private:
    void Open(const std::string& name);
    // What the viewer shows, in the language in use: its caption, the file's topics, the
    // notice that stands in for them when the file is missing or broken.
    std::string Caption() const;
    std::optional<HelpFile> Translated() const;
    std::string Notice() const;

    Platform& platform_;
    std::unique_ptr<HelpViewer> viewer_;
    // The file the viewer has open, as read: its name as shown, its topics, or why not.
    std::string shown_;
    std::optional<HelpFile> english_;
    std::optional<std::string> readError_;
    std::string programLabel_;
    std::function<void()> programButton_;
};

}  // namespace plat
