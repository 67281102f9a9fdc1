#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>

#include "TarnwickVersion.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    if (args.empty()) return line;
    const std::string& arg = args.front();
    if (arg == "--help" || arg == "-h") {
        line.action = CommandLine::Action::Help;
    } else if (arg == "--version") {
        line.action = CommandLine::Action::Version;
    } else {
        line.action = CommandLine::Action::Error;
        // "-" alone is a file name by custom, not an option.
        bool option = arg.size() > 1 && arg[0] == '-';
        line.error = (option ? "unknown option '" : "unexpected argument '") + arg + "'";
    }
    return line;
}

std::string CommandLineHelp() {
    return "Usage: tarnwick [OPTION]\n"
           "Learn and test the geography of Europe: a map of its countries and seas,\n"
           "the details of every country, and tests with a score at the end.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The choice of questions is kept in $XDG_CONFIG_HOME/tarnwick/Tarnwick.ini\n"
           "(by default ~/.config/tarnwick/Tarnwick.ini).\n";
}

std::string CommandLineVersion() {
    return std::string("tarnwick ") + TARNWICK_VERSION + "\n";
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    CommandLine line = ParseCommandLine(args);
    std::string text;
    switch (line.action) {
        case CommandLine::Action::Run:
            return std::nullopt;
        case CommandLine::Action::Error:
            std::fprintf(err, "tarnwick: %s\nTry 'tarnwick --help' for the options.\n",
                         line.error.c_str());
            return 2;
        case CommandLine::Action::Help:
            text = CommandLineHelp();
            break;
        case CommandLine::Action::Version:
            text = CommandLineVersion();
            break;
    }
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fflush(out) != 0 || !written) {
        std::fprintf(err, "tarnwick: cannot write to standard output: %s\n",
                     errno ? std::strerror(errno) : "write failed");
        return 1;
    }
    return 0;
}
