// The program's command line: --help and --version answer on standard output and end the
// program before anything opens a window, so they work without a display; --europe=1993 or
// --europe=2026 runs the program with that edition of the map, --language=CODE in that language;
// anything else is refused with a message and status 2.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "context/Edition.h"

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error;  // for Error: what was wrong, as one line without the program's name
    // For Run: the edition asked for this run; nothing leaves the choice to the settings.
    std::optional<cEdition> europe;
    // For Run: the language asked for this run (a code of Languages()); nothing leaves the
    // choice to the settings and the system.
    std::optional<std::string> language;
};

// Every argument is looked at, wherever --help or --version stands: each must be one of them,
// an --europe=YEAR or a --language=CODE, each given once, and the first wrong one is refused
// ("--version --bogus" as "--bogus --version"). With none wrong, the first --help or --version
// is answered, whatever else is given. args excludes the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string CommandLineHelp();
std::string CommandLineVersion();

// Answers the command line on out and err. Returns the exit status when the program ends
// here (0 after help or version, 1 when out cannot be written, 2 for a wrong argument),
// nothing when the program is to run; `line`, when given, receives what was asked.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err, CommandLine* line = nullptr);
