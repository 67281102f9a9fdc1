// The help service with a program identity of its own: where it looks for the help file, what
// it calls the viewer, and that the viewer goes with the service that owns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/Paths.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Look.h"
#include "platform/help/HelpService.h"
#include "platform/help/HelpViewer.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

// A program called Atlas, lying in <dir>/bin, its data in <dir>/share/atlas.
class HelpServiceTest : public ::testing::Test {
  protected:
    test::TempDir scratch;
    const fs::path& dir = scratch.Path();
    test::Harness h{ProgramIdentity{"Atlas", "atlas", "Atlas.hlp", (dir / "bin").string()}};

    void SetUp() override {
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "share" / "atlas");
    }
    static bool Showing(Window* w) {
        const auto& tops = TheWindowManager().TopLevels();
        return std::find(tops.begin(), tops.end(), w) != tops.end();
    }
};

}  // namespace

TEST_F(HelpServiceTest, WithoutAFileNameTheProgramsOwnHelpFileIsOpenedFromItsDataFolder) {
    test::WriteFile(dir / "share" / "atlas" / "Atlas.hlp",
                    "ATLAS-HELP 1\n@topic start Start\nHello.\n");
    const std::vector<std::string> candidates = HelpFileCandidates("Atlas.hlp", "/opt/a/bin");
    EXPECT_EQ(test::AsPaths(candidates),
              test::AsPaths({"/opt/a/bin/Atlas.hlp", "/opt/a/share/atlas/Atlas.hlp"}));
    for (const std::string& c : candidates)  // the system's own separator throughout
        EXPECT_EQ(c, fs::path(c).make_preferred().string());
    ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_INDEX, 0));
    HelpViewer* v = CurrentHelpViewer();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->id, "start");
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
    EXPECT_EQ(CurrentHelpViewer(), nullptr);
    EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));  // nothing left to close
}

TEST_F(HelpServiceTest, TheViewersCaptionCarriesTheProgramsName) {
    ASSERT_TRUE(WinHelp(nullptr, "Missing.hlp", HELP_INDEX, 0));
    HelpViewer* v = CurrentHelpViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Notice(), "The help file Missing.hlp could not be found beside the program.");
    TheWindowManager().PumpWaitingMessages();
    const Surface& shown = *v->GetWindow().OwnSurface();
    Surface expected(shown.Width(), shown.Height());
    WholeSurface target(expected);
    DC dc(target);
    const Rect bar{HelpViewer::kBorder, HelpViewer::kBorder, shown.Width() - HelpViewer::kBorder,
                   HelpViewer::kBorder + HelpViewer::kCaption};
    DrawCaption(dc, bar, "Atlas Help");
    int differing = 0;
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x)
            differing += shown.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(HelpServiceTest, AViewerStillOpenGoesWithTheServiceThatOwnsIt) {
    Window* window = nullptr;
    {
        plat::HelpService service(Current());
        ASSERT_TRUE(service.WinHelp(nullptr, "Missing.hlp", HELP_INDEX, 0));
        window = &service.Viewer()->GetWindow();
        EXPECT_TRUE(Showing(window));
    }
    EXPECT_FALSE(Showing(window));
}

// The program may lie in a folder whose name has letters beyond ASCII (under a user's name,
// say): its help file beside it is found and read all the same.
TEST(HelpServiceNames, AFolderNamedWithLettersBeyondAsciiIsFound) {
    const test::TempDir scratch;
    const fs::path& root = scratch.Path();
    ASSERT_FALSE(root.empty());
    const std::string bin = Utf8FromPath(root / PathFromUtf8("Zoë Łukasz") / "bin");
    fs::create_directories(PathFromUtf8(bin));
    test::WriteFile(PathFromUtf8(bin) / "Atlas.hlp", "ATLAS-HELP 1\n@topic start Start\nHello.\n");
    {
        test::Harness h{ProgramIdentity{"Atlas", "atlas", "Atlas.hlp", bin}};
        ASSERT_TRUE(WinHelp(nullptr, nullptr, HELP_INDEX, 0));
        HelpViewer* v = CurrentHelpViewer();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Notice(), "");
        ASSERT_NE(v->Topic(), nullptr);
        EXPECT_EQ(v->Topic()->id, "start");
        WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
}
