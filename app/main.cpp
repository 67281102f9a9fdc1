// The program entry on the desktop.
#include <cstdio>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/WindowManager.h"
#include "platform/sdl/SdlBackend.h"

int main(int argc, char** argv) {
    CommandLine line;
    if (std::optional<int> status = AnswerCommandLine(argc, argv, stdout, stderr, &line))
        return *status;
    std::string error;
    auto backend = plat::SdlBackend::Create(error);
    if (!backend) {
        std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
        return 1;
    }
    plat::Init(*backend, TarnwickIdentity());
    int status = RunTarnwick(line.europe, line.language);
    plat::Shutdown();
    return status;
}
