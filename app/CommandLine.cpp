#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "TarnwickVersion.h"
#include "app/Languages.h"
#include "platform/text/Utf8.h"

namespace {

const std::string kEurope = "--europe";
const std::string kLanguage = "--language";

// "de, en, fr, …": the codes --language takes, in the order of their names.
std::string LanguageCodes() {
    std::string out;
    for (const cLanguage& l : Languages()) {
        if (!out.empty()) out += ", ";
        out += l.Code;
    }
    return out;
}

bool Refuse(CommandLine& line, std::string error) {
    line.action = CommandLine::Action::Error;
    line.error = std::move(error);
    line.europe.reset();
    line.language.reset();
    return false;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// One argument that is not --help or --version.
bool TakeRunOption(CommandLine& line, const std::string& arg) {
    if (arg == kEurope)
        return Refuse(line, "option '--europe' needs an edition: --europe=1993 or --europe=2026");
    if (arg.rfind(kEurope + "=", 0) == 0) {
        const std::string year = arg.substr(kEurope.size() + 1);
        std::optional<cEdition> edition = EditionOfYear(year);
        if (!edition)
            return Refuse(line, "unknown edition '" + year + "' for --europe (1993 or 2026)");
        if (line.europe) return Refuse(line, "option '--europe' given twice");
        line.europe = edition;
        return true;
    }
    if (arg == kLanguage)
        return Refuse(line, "option '--language' needs a language: --language=de, for example");
    if (arg.rfind(kLanguage + "=", 0) == 0) {
        const std::string code = arg.substr(kLanguage.size() + 1);
        const cLanguage* language = FindLanguage(code);
        if (!language)
            return Refuse(line, "unknown language '" + code + "' for --language (one of " +
                                    LanguageCodes() + ")");
        if (line.language) return Refuse(line, "option '--language' given twice");
        line.language = language->Code;
        return true;
    }
    // "-" alone is a file name by custom, not an option.
    bool option = arg.size() > 1 && arg[0] == '-';
    return Refuse(line, (option ? "unknown option '" : "unexpected argument '") + arg + "'");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::optional<CommandLine::Action> answer;
    for (const std::string& a : args) {
        if (IsHelp(a) || a == "--version") {
            if (!answer)
                answer = IsHelp(a) ? CommandLine::Action::Help : CommandLine::Action::Version;
        } else if (!TakeRunOption(line, a)) {
            return line;
        }
    }
    if (answer) {
        line.action = *answer;
        line.europe.reset();
    }
    return line;
}

std::string CommandLineHelp() {
    std::string languages;
    std::string line = "   ";
    for (const cLanguage& l : Languages()) {
        std::string item = std::string(" ") + l.Code + " " + l.Name;
        if (&l != &Languages().back()) item += ",";
        if (plat::text::CodePointCount(line + item) > 76) {
            languages += line + "\n";
            line = "   ";
        }
        line += item;
    }
    languages += line + "\n";
    return "Usage: tarnwick [OPTION]\n"
           "Learn and test the geography of Europe: a map of its countries and seas,\n"
           "the details of every country, and tests with a score at the end.\n"
           "\n"
           "  -h, --help       show this help and exit\n"
           "      --version    show the version and exit\n"
           "      --europe=1993, --europe=2026\n"
           "                   show Europe as it was in 1993 or as it is in 2026 for\n"
           "                   this run\n"
           "      --language=CODE\n"
           "                   speak this language for this run; the languages:\n" +
           languages +
           "\n"
           "The choice of questions is kept in "
#ifdef _WIN32
           "%APPDATA%\\Tarnwick\\Tarnwick.ini, or in Tarnwick.ini\n"
           "beside the program when there is one. Without --europe, the line\n"
#else
           "$XDG_CONFIG_HOME/tarnwick/Tarnwick.ini\n"
           "(by default ~/.config/tarnwick/Tarnwick.ini), or in Tarnwick.ini beside the\n"
           "program when there is one that only you or root may change.\n"
           "Without --europe, the line\n"
#endif
           "Europe=2026 in its section [Display] shows 2026; any other, or none, 1993.\n"
           "Without --language, the line Language=CODE there (which the program writes\n"
           "when a language is picked in it) names the language; without that line, the\n"
           "system's language is spoken where the program has it, else English.\n";
}

std::string CommandLineVersion() {
    return std::string("tarnwick ") + TARNWICK_VERSION + "\n";
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err, CommandLine* parsed) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    CommandLine line = ParseCommandLine(args);
    if (parsed) *parsed = line;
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
