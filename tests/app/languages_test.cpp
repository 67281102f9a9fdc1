// Which language the program speaks: the system's names for languages and their fallbacks, the
// order of the command line, the settings file and the system, and the pupil's own pick in the
// program, which everything follows at once and the next run keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/LanguageDialog.h"
#include "app/Languages.h"
#include "app/MainWindow.h"
#include "platform/core/Platform.h"
#include "platform/core/WindowManager.h"
#include "platform/help/HelpService.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Catalogue.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Catalogues.h"
#include "tests/support/Files.h"
#include "tests/support/Png.h"

namespace {

std::string StartText(test::AppHarness& h) {
    return h.Frame()->CommandBar->StartButton->GetText();
}

// The exit button, whatever it reads.
void Exit(test::AppHarness& h) {
    h.ClickChild(h.Frame()->CommandBar->ExitButton);
}

}  // namespace

TEST(Languages, ASystemsNameForALanguageFallsBackToTheOneItStandsFor) {
    struct Case {
        const char* tag;
        std::optional<std::string> language;
    };
    const Case cases[] = {
        {"de", "de"},
        {"de_AT.UTF-8", "de"},
        {"de-CH", "de"},
        {"pt_BR", "pt"},
        {"pt-PT", "pt"},
        {"nb_NO.UTF-8", "nb"},
        {"nn_NO", "nb"},
        {"no", "nb"},
        {"sr_RS", "sr"},
        {"sr@latin", "sr"},
        {"sr-Latn-RS", "sr"},
        {"sr-Cyrl", "sr"},
        {"ca_ES@valencia", "ca"},
        {"el_GR.ISO-8859-7", "el"},
        {"UK", "uk"},
        {"en_GB", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"zh_CN", std::nullopt},
        {"eo", std::nullopt},
        {"", std::nullopt},
        {"x-klingon", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageOfTag(c.tag), c.language) << c.tag;
    // The first the program speaks, passing over the others; English when there is none.
    EXPECT_EQ(LanguageOfSystem({"eo", "zh_CN", "fr_CA", "de"}), "fr");
    EXPECT_EQ(LanguageOfSystem({"eo"}), "en");
    EXPECT_EQ(LanguageOfSystem({}), "en");
    EXPECT_EQ(LanguageOfSystem({"C", "de"}), "en");
}

TEST(Languages, TheCommandLineGoesFirstThenTheSettingsThenTheSystem) {
    EXPECT_EQ(ChooseLanguage("pl", "de", {"fr"}), "pl");
    EXPECT_EQ(ChooseLanguage(std::nullopt, "de", {"fr"}), "de");
    EXPECT_EQ(ChooseLanguage(std::nullopt, "DE", {"fr"}), "de");
    // A kept language the program does not speak leaves the choice to the system.
    EXPECT_EQ(ChooseLanguage(std::nullopt, "xx", {"fr"}), "fr");
    EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt, {}), "en");
    EXPECT_EQ(ParseCommandLine({"--language=uk"}).language, "uk");
    EXPECT_EQ(ParseCommandLine({"--language=EL", "--europe=2026"}).language, "el");
    for (const char* wrong : {"--language=xx", "--language", "--language="})
        EXPECT_EQ(ParseCommandLine({wrong}).action, CommandLine::Action::Error) << wrong;
    EXPECT_EQ(ParseCommandLine({"--language=de", "--language=fr"}).action,
              CommandLine::Action::Error);
    // --help names every language in its own words.
    const std::string help = CommandLineHelp();
    for (const cLanguage& l : Languages())
        EXPECT_NE(help.find(std::string(l.Code) + " " + l.Name), std::string::npos) << l.Code;
}

#ifndef _WIN32
// As gettext reads the environment: LANGUAGE's list before the locale, and nothing of it when
// the locale is C.
TEST(Languages, OnPosixTheEnvironmentNamesTheSystemsLanguages) {
    test::AppHarness h;
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_AT.UTF-8", {"de_AT.UTF-8"}},
        {nullptr, nullptr, "pl_PL", "de_AT.UTF-8", {"pl_PL"}},
        {nullptr, "el_GR", "pl_PL", "de_AT", {"el_GR"}},
        {"uk:ru", nullptr, nullptr, "de_DE", {"uk", "ru", "de_DE"}},
        {"::fr::", nullptr, nullptr, "de_DE", {"fr", "de_DE"}},
        {"uk", nullptr, nullptr, "C.UTF-8", {"C"}},
        {"uk", "POSIX", nullptr, "de_DE", {"C"}},
        {"uk", nullptr, nullptr, nullptr, {"C"}},
    };
    for (const Case& c : cases) {
        test::ScopedEnv env;
        env.Set("LANGUAGE", c.language);
        env.Set("LC_ALL", c.all);
        env.Set("LC_MESSAGES", c.messages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(h.Backend().plat::Backend::SystemLanguages(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}
#endif

// Run under Wine with a German locale (the test "languages_of_the_system"), the user's
// languages as Windows reports them find German; run as it is, the list is one a user has.
TEST(Languages, TheSystemsOwnWayNamesALanguageTheProgramFindsItIn) {
    test::AppHarness h;
    const std::vector<std::string> system = h.Backend().plat::Backend::SystemLanguages();
    ASSERT_FALSE(system.empty());
    if (const char* expected = std::getenv("TARNWICK_EXPECT_SYSTEM_LANGUAGE")) {
        EXPECT_EQ(LanguageOfSystem(system), expected) << system.front();
    }
}

TEST(Languages, TheProgramStartsInTheSystemsLanguageOrTheKeptOne) {
    {
        test::AppHarness h;
        h.Backend().SetSystemLanguages({"eo", "de_AT.UTF-8"});
        h.StartAndSettle();
        EXPECT_EQ(plat::Current().Language(), "de");
        EXPECT_EQ(StartText(h), plat::Tr("start test"));
        Exit(h);
    }
    {
        test::AppHarness h;
        h.Backend().SetSystemLanguages({"de"});
        test::WriteFile(h.SettingsFile(), "[Display]\n  language = el  \n");
        h.StartAndSettle();
        EXPECT_EQ(plat::Current().Language(), "el");
        Exit(h);
    }
    {
        test::AppHarness h;
        h.Backend().SetSystemLanguages({"de"});
        h.StartAndSettle([] { return new cTarnwickApplication(std::nullopt, "en"); });
        EXPECT_EQ(StartText(h), "start test");
        Exit(h);
    }
}

// The pupil's way: the help window's "Language" button, the list, a press on "Deutsch". The
// bar, the status text and the help change at once; the next run speaks German too.
TEST(Languages, APupilPicksALanguageInTheProgramAndTheNextRunKeepsIt) {
    std::string kept;
    {
        test::AppHarness h;
        // The shipped help stands beside the program.
        plat::Current().SetProgramDir(test::SourcePath("resources/help").string());
        h.StartAndSettle();
        ASSERT_EQ(StartText(h), "start test");
        h.ClickButton("help");
        plat::HelpViewer* viewer = plat::CurrentHelpViewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_NE(viewer->Topic(), nullptr);
        EXPECT_EQ(viewer->Topic()->title, "Tarnwick Help");
        const plat::Rect button = viewer->ButtonRect(plat::HelpViewer::ButtonId::Program);
        ASSERT_FALSE(button.Empty());
        const plat::Point o = viewer->GetWindow().ClientToScreen({0, 0});
        h.Click(o.x + (button.left + button.right) / 2, o.y + (button.top + button.bottom) / 2);
        auto* list = test::OpenDialog<cLanguageDialog>();
        ASSERT_NE(list, nullptr);
        // Every language by its own name, the one in use the default.
        EXPECT_EQ(list->ButtonOf("el")->Title, "Ελληνικά");
        EXPECT_EQ(list->DefaultId(), list->ButtonOf("en")->GetId());
        h.ClickChild(list->ButtonOf("de"));
        EXPECT_EQ(test::OpenDialog<cLanguageDialog>(), nullptr);

        // German as the catalogue has it, whatever its words.
        EXPECT_EQ(plat::Current().Language(), "de");
        EXPECT_EQ(StartText(h), plat::Tr("start test"));
        EXPECT_NE(StartText(h), "start test");
        EXPECT_EQ(h.Frame()->CommandBar->ExitButton->GetText(), plat::Tr("exit"));
        // The buttons grew with their texts and the bar kept its height.
        EXPECT_GT(h.Frame()->CommandBar->StartButton->GetWindowRect().Width(), 80);
        EXPECT_EQ(h.Frame()->CommandBar->StartButton->GetWindowRect().Height(),
                  h.Frame()->CommandBar->ScoreButton->GetWindowRect().Height());
        viewer = plat::CurrentHelpViewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_NE(viewer->Topic(), nullptr);
        EXPECT_EQ(viewer->Topic()->title, plat::TrFind("help", "Tarnwick Help"));
        kept = test::ReadFile(h.SettingsFile());
        EXPECT_NE(kept.find("[Display]"), std::string::npos);
        EXPECT_NE(kept.find("Language=de"), std::string::npos);
        h.Key(plat::KeyEscape);
        Exit(h);
        plat::Current().SetProgramDir(std::nullopt);
    }
    test::AppHarness h;
    test::WriteFile(h.SettingsFile(), kept);
    h.StartAndSettle();
    EXPECT_EQ(plat::Current().Language(), "de");
    EXPECT_NE(StartText(h), "start test");
    Exit(h);
}

// Where a catalogue translates the About box's credits and its edition line, the program
// writes them over the picture where the picture has its own: translated as they stand in
// English, they give the English About box to the pixel.
TEST(Languages, TheAboutBoxWritesItsTranslatedLinesWhereThePictureHasThem) {
    test::AppHarness h;
    h.StartAndSettle();
    std::map<std::string, std::string> same = {{"", "Content-Type: text/plain; charset=UTF-8\n"}};
    // The card's sentence, one line of each block of credits, so that the block is written
    // whole, and the edition line.
    for (const char* line :
         {"Learn the countries,\nseas, capitals,\nlanguages and money\nof "
          "Europe, then\ntest yourself.",
          "Natural Earth, public domain", "Font: Liberation Sans, OFL", "Europe as it was in 1993"})
        same[line] = line;
    plat::Result<plat::Catalogue> catalogue = plat::ParseCatalogue(test::CompiledCatalogue(same));
    ASSERT_TRUE(catalogue);
    plat::Current().SetLanguage("en", std::move(*catalogue));
    h.Frame()->LanguageChanged();
    h.ClickButton("about");
    h.Advance(2000);
    std::optional<plat::Surface> english =
        test::ReadPng(test::SourcePath("tests/golden/screen_about.png").string());
    ASSERT_TRUE(english);
    const plat::Surface screen = h.Screen();
    long differ = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.Pixel(x, y) != english->Pixel(x, y) && differ++ < 10)
                ADD_FAILURE() << x << "," << y << " " << std::hex << screen.Pixel(x, y) << " "
                              << english->Pixel(x, y);
    EXPECT_EQ(differ, 0);
    // Translated otherwise, the line is the translation.
    h.Key(plat::KeyEscape);
    same["Map data"] = "Kartendaten";
    catalogue = plat::ParseCatalogue(test::CompiledCatalogue(same));
    ASSERT_TRUE(catalogue);
    plat::Current().SetLanguage("de", std::move(*catalogue));
    h.ClickButton("about");
    h.Advance(2000);
    differ = 0;
    const plat::Surface other = h.Screen();
    for (int y = 0; y < other.Height(); ++y)
        for (int x = 0; x < other.Width(); ++x) differ += other.Pixel(x, y) != english->Pixel(x, y);
    EXPECT_GT(differ, 0);
    h.Key(plat::KeyEscape);
    Exit(h);
}

// Each line of credits has the whole of its card in the picture: a translation as wide as the
// card allows shows whole, in both blocks, and in the font the box writes that line in.
TEST(Languages, TheAboutBoxGivesEveryCreditLineTheWholeOfItsCard) {
    test::AppHarness h;
    h.StartAndSettle();
    std::map<std::string, std::string> wide = {{"", "Content-Type: text/plain; charset=UTF-8\n"}};
    for (const cAboutDialog::PictureLine& line : cAboutDialog::Credits()) {
        std::string text = "Widest";
        while (line.Font().Extent(text + "W").cx <= line.Room()) text += "W";
        wide[line.text] = text;
    }
    plat::Result<plat::Catalogue> catalogue = plat::ParseCatalogue(test::CompiledCatalogue(wide));
    ASSERT_TRUE(catalogue);
    plat::Current().SetLanguage("de", std::move(*catalogue));
    h.ClickButton("about");
    h.Advance(2000);
    cAboutDialog* about = test::OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    const plat::Surface shown = *about->GetHandle()->OwnSurface();
    for (const cAboutDialog::PictureLine& line : cAboutDialog::Credits()) {
        SCOPED_TRACE(line.text);
        const std::string& text = wide[line.text];
        const plat::Font font = line.Font();
        const int left = line.centre - font.Extent(text).cx / 2;
        EXPECT_GE(left, line.cover.left);
        EXPECT_LE(left + font.Extent(text).cx, line.cover.right);
        // The text drawn alone, where the box writes it: each of its pixels is on the screen.
        plat::Surface alone(shown.Width(), shown.Height());
        const uint32_t ink = plat::PixelFromColor(line.colour) | 0x1000000;
        font.Draw(alone, alone.Bounds(), left, line.top, text, ink);
        int missing = 0, rightmost = -1;
        for (int y = line.cover.top; y < line.cover.bottom + 4; ++y)
            for (int x = line.cover.left; x < line.cover.right; ++x)
                if (alone.Pixel(x, y) == ink) {
                    rightmost = std::max(rightmost, x);
                    missing += shown.Pixel(x, y) != plat::PixelFromColor(line.colour);
                }
        EXPECT_EQ(missing, 0) << "the line's ink ends at x " << rightmost;
        EXPECT_GT(rightmost, line.centre + line.Room() / 2 - 8);
    }
    h.Key(plat::KeyEscape);
    Exit(h);
}
