// The program entry in the browser: the page's query parameters are its command line
// ("?version" is --version, "?europe=2026" is --europe=2026), the help file lies in the program's
// folder where the page put it, and the settings file's folder is kept in the browser's storage.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/WindowManager.h"
#include "platform/web/WebBackend.h"

namespace {
// Where the page puts the files served beside it (the help file); see app/web/start.js.
constexpr const char* kProgramDir = "/tarnwick";
}  // namespace

int main(int argc, char** argv) {
    // The arguments live on the stack the first wait unwinds: they are read before it, and
    // what they ask is kept by value.
    CommandLine line;
    if (std::optional<int> status = AnswerCommandLine(argc, argv, stdout, stderr, &line)) {
        plat::WebBackend::Ended(*status);
        return *status;
    }
    auto backend = plat::WebBackend::Create();
    if (!backend) {
        std::fprintf(stderr, "tarnwick: the page has no canvas to show the program on\n");
        plat::WebBackend::Ended(1);
        return 1;
    }
    plat::ProgramIdentity identity = TarnwickIdentity();
    identity.programDir = kProgramDir;
    plat::Init(*backend, identity);
    const std::filesystem::path settings(SettingsProfile.FileName());
    if (!backend->KeepFolder(settings.parent_path().string()))
        plat::Report("settings",
                     "the browser keeps no storage for this page: the choice of "
                     "questions lasts until the page is closed");
    int status = RunTarnwick(line.europe, line.language);
    plat::Shutdown();
    plat::WebBackend::Ended(status);
    return status;
}
