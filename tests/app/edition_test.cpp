// The edition a run shows, chosen as a user chooses it: the line Europe=2026 in the settings
// file's section [Display], or --europe= on the command line for one run; and what tells the
// editions apart on the screen: the countries of the map, the status text over the empty map,
// the About box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "engine/Test.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "geo/ZoomPicture.h"
#include "platform/core/WindowManager.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenTest.h"

namespace {

using test::OpenDialog;

// Points of the map: Turkey is other land, in no area; Kosovo was Yugoslavia's in 1993.
constexpr int kTurkeyX = 423, kTurkeyY = 365;
constexpr int kKosovoX = 312, kKosovoY = 336;
const std::string kYugoslavia = "Yugoslavia - Click left button for details";
const std::string kKosovo = "Kosovo - Click left button for details";
const std::string kToday = "Europe as it is in 2026";

// The program as main starts it, with these arguments after its name.
std::function<cApplication*()> Program(std::vector<std::string> args) {
    return [args] {
        CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.action, CommandLine::Action::Run);
        return new cTarnwickApplication(line.europe);
    };
}

}  // namespace

// One run of the program with this settings file and these arguments.
class ProgramRun {
  public:
    ProgramRun(const std::string& settings, std::vector<std::string> args = {}) {
        if (!settings.empty()) test::WriteFile(h.SettingsFile(), settings);
        h.StartAndSettle(Program(std::move(args)));
        top = cTest::Display->GetWindowRect().top;
    }
    ~ProgramRun() {
        while (h.Running() && plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEscape);
        if (h.Running()) h.ClickButton("exit");
    }
    std::string StatusAt(int x, int y) {
        h.Move(x, top + y);
        return h.StatusText();
    }

    test::AppHarness h;
    int top = 0;
};

TEST(Editions, TheSettingsChooseAndTheCommandLineOverridesForOneRun) {
    struct Case {
        std::string settings;
        std::vector<std::string> args;
        bool today;
    } cases[] = {
        {"", {}, false},
        {"[Display]\nEurope=2026\n", {}, true},
        {"[display]\r\n  europe = 2026 \r\n", {}, true},  // names by any case, blanks round
        {"[Display]\nEurope=2025\n", {}, false},
        {"[Display]\nEurope=2026x\n", {}, false},
        {"[Display]\nEurope=\n", {}, false},
        {"[Display]\nEurope=1993\n", {}, false},
        {"[SessionInfo]\nEurope=2026\n", {}, false},  // another section's key
        {"", {"--europe=2026"}, true},
        {"[Display]\nEurope=2026\n", {"--europe=1993"}, false},
        {"[Display]\nEurope=1993\n", {"--europe=2026"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + (c.args.empty() ? "" : " " + c.args[0]));
        ProgramRun run(c.settings, c.args);
        // The empty map says which Europe shows once the start-up is over, and again
        // whenever the pointer leaves the areas; 1993's says nothing, as it always did.
        EXPECT_EQ(run.h.StatusText(), c.today ? kToday : "");
        EXPECT_EQ(run.StatusAt(kKosovoX, kKosovoY), c.today ? kKosovo : kYugoslavia);
        EXPECT_EQ(run.StatusAt(kTurkeyX, kTurkeyY), c.today ? kToday : "");
        ASSERT_NE(run.h.Frame(), nullptr);
        EXPECT_EQ(run.h.Frame()->Europe, c.today ? cEdition::Europe2026 : cEdition::Europe1993);
    }
}

class EditionScreens : public test::ScreenTest<test::AppHarness> {
  protected:
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.ClickButton("exit");
    }
    void Start(const std::string& settings) {
        test::WriteFile(h.SettingsFile(), settings);
        h.StartAndSettle(Program({}));
        FindDisplay(*cTest::Display);
    }
};

// The details of a country of today: a click on Kosovo opens its own picture with its cities.
TEST_F(EditionScreens, TodaysCountryOpensItsDetails) {
    Start("[Display]\nEurope=2026\n");
    h.Click(kKosovoX, top + kKosovoY);
    ASSERT_NE(cProvinceArea::OkButton, nullptr);
    EXPECT_TRUE(cProvinceArea::OkButton->IsWindowVisible());
    cProvinceArea* kosovo = nullptr;
    for (cProvinceArea* p : *cTest::ProvinceAreas)
        if (p->GetName() == "Kosovo") kosovo = p;
    ASSERT_NE(kosovo, nullptr);
    ASSERT_NE(kosovo->Picture, nullptr);
    EXPECT_STREQ(kosovo->Picture->Name, "BITMAP_KOSOVO_2026");
    EXPECT_EQ(kosovo->Cities[0]->GetName(), "Pristina");
    const TRect ok = cProvinceArea::OkButton->GetWindowRect();
    h.Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    EXPECT_FALSE(cProvinceArea::OkButton->IsWindowVisible());
    // The map is back with the sea under the pointer, where the button was, named.
    EXPECT_EQ(h.StatusText(), "Atlantic Ocean");
}

// The About box writes today's year over the line under its title that names 1993's; the
// rest of the picture, and 1993's About box entirely, stay the picture.
TEST(Editions, TheAboutBoxSaysWhichEuropeShows) {
    for (bool today : {false, true}) {
        SCOPED_TRACE(today);
        test::AppHarness h;
        h.StartProgram(Program(today ? std::vector<std::string>{"--europe=2026"}
                                     : std::vector<std::string>{}));
        h.RunUntilIdle();
        cAboutDialog* about = OpenDialog<cAboutDialog>();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->Europe, today ? cEdition::Europe2026 : cEdition::Europe1993);
        const plat::Surface shown = *about->GetHandle()->OwnSurface();
        const plat::Surface& picture = about->AboutBitmap->Surface();
        int changedInLine = 0, changedElsewhere = 0, white = 0, other = 0;
        // Above the logo band: the band and the button belong to the animation and the button.
        for (int y = 0; y < 280; ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const bool inLine = x >= 2 && x < 158 && y >= 158 && y < 177;
                const bool changed = shown.Pixel(x, y) != picture.Pixel(x, y);
                if (!inLine) {
                    changedElsewhere += changed;
                    continue;
                }
                changedInLine += changed;
                const plat::COLORREF c = plat::ColorFromPixel(shown.Pixel(x, y));
                white += c == plat::RGB(255, 255, 255);
                other += c != plat::RGB(255, 255, 255) && c != plat::RGB(0, 0, 255);
            }
        EXPECT_EQ(changedElsewhere, 0);
        EXPECT_EQ(other, 0);  // white letters on the ocean
        if (today) {
            EXPECT_GT(changedInLine, 50);
            EXPECT_GT(white, 100);
        } else {
            EXPECT_EQ(changedInLine, 0);
        }
        h.Key(plat::KeyEnter);
        h.ClickButton("exit");
        ASSERT_FALSE(h.Running());
    }
}

// The edition is the run's own: the program writes nothing into [Display], and the choice of
// questions is kept as ever, for either edition.
TEST_F(EditionScreens, TheSettingsFileKeepsTheChoiceAndTheProgramLeavesItsDisplayLine) {
    Start("[Display]\nEurope=2026\n");
    h.ClickButton("start test");
    h.Key(plat::KeyEnter);  // OK in the selection dialog
    h.RunUntilIdle();
    h.ClickButton("end test");
    CloseDialogs();
    const std::string file = test::ReadFile(h.SettingsFile());
    EXPECT_EQ(file.rfind("[Display]\nEurope=2026\n[SessionInfo]\n", 0), 0u) << file;
    EXPECT_NE(file.find("TotalQuestionsRequested=25\n"), std::string::npos) << file;
}

// Today's Europe as whole pictures: the map with Kosovo lit, Kosovo's details, the About box.
TEST_F(EditionScreens, TodaysScreens) {
    Start("[Display]\nEurope=2026\n");
    h.Move(kKosovoX, top + kKosovoY);
    ExpectPicture(h.Screen(), "screen_map_kosovo_2026");
    h.Click(kKosovoX, top + kKosovoY);
    ExpectPicture(h.Screen(), "screen_details_kosovo_2026");
    const TRect ok = cProvinceArea::OkButton->GetWindowRect();
    h.Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    h.Move(kTurkeyX, top + kTurkeyY);
    h.ClickButton("about");
    ExpectPicture(h.Screen(), "screen_about_2026");
    h.Key(plat::KeyEnter);
}
