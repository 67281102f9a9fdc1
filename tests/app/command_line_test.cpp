// The command line: what each argument asks for, and what is written where with which status.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "TarnwickVersion.h"
#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// What was written to a temporary stream.
std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

struct Answer {
    std::optional<int> status;
    std::string out, err;
};

Answer Answered(std::vector<const char*> args, std::FILE* out = nullptr) {
    args.insert(args.begin(), "tarnwick");
    std::FILE* own = out ? nullptr : std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer a;
    a.status = AnswerCommandLine(static_cast<int>(args.size()), args.data(), out ? out : own, err);
    if (own) a.out = Contents(own), std::fclose(own);
    a.err = Contents(err);
    std::fclose(err);
    return a;
}

}  // namespace

// --help and --version take right arguments with them in any order, and refuse a wrong one
// wherever it stands; the first of them answers.
TEST(CommandLine, HelpAndVersionAnswerAmongRightArgumentsOnly) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string error;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--bogus"}, Action::Error, "unknown option '--bogus'"},
        {{"--bogus", "--version"}, Action::Error, "unknown option '--bogus'"},
        {{"-h", "map.bin"}, Action::Error, "unexpected argument 'map.bin'"},
        {{"--version", "--help"}, Action::Version, ""},
        {{"--help", "--version", "-h"}, Action::Help, ""},
        {{"-x"}, Action::Error, "unknown option '-x'"},
        {{"--"}, Action::Error, "unknown option '--'"},
        {{"--HELP"}, Action::Error, "unknown option '--HELP'"},
        {{"--help=all"}, Action::Error, "unknown option '--help=all'"},
        {{"map.bin"}, Action::Error, "unexpected argument 'map.bin'"},
        {{"-"}, Action::Error, "unexpected argument '-'"},
        {{""}, Action::Error, "unexpected argument ''"},
    };
    for (const Case& c : cases) {
        std::string shown = c.args.empty() ? "(none)" : c.args.front();
        CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
    }
}

// --europe=YEAR runs the program with that edition; the year must be one of the two.
TEST(CommandLine, TheEuropeOptionChoosesTheEditionOfTheRun) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::optional<cEdition> europe;
        std::string error;
    } cases[] = {
        {{}, Action::Run, std::nullopt, ""},
        {{"--europe=2026"}, Action::Run, cEdition::Europe2026, ""},
        {{"--europe=1993"}, Action::Run, cEdition::Europe1993, ""},
        {{"--help", "--europe=2026"}, Action::Help, std::nullopt, ""},
        {{"--europe=2026", "--help"}, Action::Help, std::nullopt, ""},
        {{"--version", "--europe=1993"}, Action::Version, std::nullopt, ""},
        {{"--europe=1993", "--version"}, Action::Version, std::nullopt, ""},
        {{"--help", "--europe=2025"},
         Action::Error,
         std::nullopt,
         "unknown edition '2025' for --europe (1993 or 2026)"},
        {{"--europe=2025", "--help"},
         Action::Error,
         std::nullopt,
         "unknown edition '2025' for --europe (1993 or 2026)"},
        {{"--europe=2025"},
         Action::Error,
         std::nullopt,
         "unknown edition '2025' for --europe (1993 or 2026)"},
        {{"--europe="},
         Action::Error,
         std::nullopt,
         "unknown edition '' for --europe (1993 or 2026)"},
        {{"--europe=2026 "},
         Action::Error,
         std::nullopt,
         "unknown edition '2026 ' for --europe (1993 or 2026)"},
        {{"--europe"},
         Action::Error,
         std::nullopt,
         "option '--europe' needs an edition: --europe=1993 or --europe=2026"},
        {{"--europe", "2026"},
         Action::Error,
         std::nullopt,
         "option '--europe' needs an edition: --europe=1993 or --europe=2026"},
        {{"--europe=2026", "--europe=1993"},
         Action::Error,
         std::nullopt,
         "option '--europe' given twice"},
        {{"--europe=2026", "map.bin"},
         Action::Error,
         std::nullopt,
         "unexpected argument 'map.bin'"},
        {{"--Europe=2026"}, Action::Error, std::nullopt, "unknown option '--Europe=2026'"},
        {{"--europa=2026"}, Action::Error, std::nullopt, "unknown option '--europa=2026'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.europe, c.europe) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
    }
    // The program runs, and says nothing, with an edition; a wrong one ends it with status 2.
    Answer run = Answered({"--europe=2026"});
    EXPECT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.out + run.err, "");
    Answer wrong = Answered({"--europe=1999"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "tarnwick: unknown edition '1999' for --europe (1993 or 2026)\n"
              "Try 'tarnwick --help' for the options.\n");
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndEndWithZero) {
    Answer help = Answered({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, CommandLineHelp());
    EXPECT_EQ(help.out.rfind("Usage: tarnwick [OPTION]\n", 0), 0u);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_NE(help.out.find("--europe=1993, --europe=2026"), std::string::npos);
    EXPECT_NE(help.out.find("Europe=2026 in its section [Display]"), std::string::npos);
    EXPECT_EQ(help.err, "");

    Answer version = Answered({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tarnwick ") + TARNWICK_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(CommandLine, AWrongArgumentIsNamedOnStandardErrorWithStatusTwo) {
    Answer a = Answered({"--bogus"});
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err,
              "tarnwick: unknown option '--bogus'\nTry 'tarnwick --help' for the options.\n");
}

TEST(CommandLine, NoArgumentsLetTheProgramRunWithoutWritingAnything) {
    Answer a = Answered({});
    EXPECT_EQ(a.status, std::nullopt);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "");
}

TEST(CommandLine, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    Answer a = Answered({"--help"}, full);
    std::fclose(full);
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.err, "tarnwick: cannot write to standard output: No space left on device\n");
}
