// The help command as a user meets it: the viewer opens on the contents topic of the file
// beside the program, links and Back, scrolling, Close; a missing or broken file is told in the
// viewer's own window.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/MainWindow.h"
#include "engine/Test.h"
#include "platform/core/System.h"
#include "platform/help/HelpViewer.h"
#include "tests/support/AppHarness.h"

namespace fs = std::filesystem;
using plat::HelpViewer;

namespace {

fs::path ShippedHelp() {
    const char* src = std::getenv("TARNWICK_SOURCE_DIR");
    return fs::path(src ? src : ".") / "resources" / "help" / "Tarnwick.hlp";
}

// A folder taken as the program's, with or without a help file beside it.
class Help : public ::testing::Test {
  protected:
    test::AppHarness h;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tarnwick-help-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        plat::SetHelpProgramDirForTest((dir / "bin").string());
    }
    void TearDown() override {
        if (h.Running()) h.ClickButton("exit");
        plat::SetHelpProgramDirForTest(std::nullopt);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    HelpViewer* OpenHelp() {
        h.StartAndSettle();
        h.ClickButton("help");
        return plat::CurrentHelpViewer();
    }
    void ClickAt(const plat::Rect& screen) {
        h.Click((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
    }
    void ClickButton(HelpViewer* v, HelpViewer::ButtonId id) {
        plat::Rect r = v->ButtonRect(id);
        plat::Point o = v->GetWindow().ClientToScreen({0, 0});
        ClickAt(r.Offset(o.x, o.y));
    }
    // The text shown, blanks left out (a wrapped line drops the blank it broke at).
    static std::string Squeezed(const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ') out += c;
        return out;
    }
    std::string ShownText(HelpViewer* v) {
        std::string out;
        for (const HelpViewer::Line& l : v->Lines()) out += l.text;
        return Squeezed(out);
    }
    // Dark pixels in the viewer's text area on the screen: text was drawn there.
    int InkInTextArea(HelpViewer* v) {
        plat::Surface s = h.Screen();
        plat::Rect a = v->TextArea();
        plat::Point o = v->GetWindow().ClientToScreen({0, 0});
        int ink = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) ink += s.Pixel(o.x + x, o.y + y) == 0;
        return ink;
    }
};

}  // namespace

TEST_F(Help, TheHelpCommandOpensTheContentsTopicOfTheFileBesideTheProgram) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->GetWindow().IsVisible());
    EXPECT_TRUE(v->Notice().empty()) << v->Notice();
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->id, "contents");
    // A window of its own inside the frame's client area, over the map; the frame goes on.
    plat::Rect r = v->GetWindow().WindowRect();
    TRect client = h.Frame()->GetClientRect();
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, client.right);
    EXPECT_LE(r.bottom, client.bottom);
    EXPECT_EQ(plat::System().ModalDepth(), 0);
    EXPECT_TRUE(h.Frame()->GetHandle()->IsEnabled());
    // The caption bar with its title, and the topic's text in the window.
    EXPECT_EQ(h.Pixel(r.left + 5, r.top + 5), plat::RGB(0, 0, 128));
    EXPECT_NE(ShownText(v).find(Squeezed("Tarnwick teaches and tests the geography of Europe.")),
              std::string::npos);
    EXPECT_GT(InkInTextArea(v), 500);
}

TEST_F(Help, ALinkLeadsToItsTopicAndBackReturns) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->CanGoBack());
    plat::Rect link = v->LinkOnScreen("browse");
    ASSERT_FALSE(link.Empty());
    ClickAt(link);
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->id, "browse");
    EXPECT_EQ(v->Topic()->title, "Browsing the map");
    EXPECT_NE(ShownText(v).find(Squeezed("When no test is running")), std::string::npos);
    ClickButton(v, HelpViewer::ButtonId::Back);
    EXPECT_EQ(v->Topic()->id, "contents");
    EXPECT_FALSE(v->CanGoBack());
    // A click beside every link changes nothing.
    plat::Point o = v->GetWindow().ClientToScreen({0, 0});
    h.Click(o.x + v->TextArea().right - 5, o.y + v->TextArea().bottom - 5);
    EXPECT_EQ(v->Topic()->id, "contents");
}

TEST_F(Help, ALongTopicScrollsWithTheKeysAndTheButtons) {
    std::string text = "TARNWICK-HELP 1\n@topic contents Long\n";
    for (int i = 0; i < 80; ++i) text += "Paragraph number " + std::to_string(i) + ".\n\n";
    text += "The last words.\n";
    Write(dir / "bin" / "Tarnwick.hlp", text);
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->MaxScroll(), 0);
    EXPECT_EQ(v->ScrollPos(), 0);
    h.Key(plat::KeyDown);
    int line = v->ScrollPos();
    EXPECT_GT(line, 0);
    ClickButton(v, HelpViewer::ButtonId::Down);
    EXPECT_GT(v->ScrollPos(), line + 100);
    h.Key(plat::KeyEnd);
    EXPECT_EQ(v->ScrollPos(), v->MaxScroll());
    ClickButton(v, HelpViewer::ButtonId::Down);  // at the end: stays
    EXPECT_EQ(v->ScrollPos(), v->MaxScroll());
    ClickButton(v, HelpViewer::ButtonId::Up);
    EXPECT_LT(v->ScrollPos(), v->MaxScroll());
    h.Key(plat::KeyHome);
    EXPECT_EQ(v->ScrollPos(), 0);
}

TEST_F(Help, CloseRemovesTheViewerAndTheMapShowsAgain) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    plat::Rect r = v->GetWindow().WindowRect();
    ClickButton(v, HelpViewer::ButtonId::Close);
    EXPECT_EQ(plat::CurrentHelpViewer(), nullptr);
    int top = cTest::Display->GetWindowRect().top;
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    EXPECT_EQ(h.Screen().Pixel(x, y), cTest::BackgroundBitmap->Surface().Pixel(x, y - top));
    // Help again: a new viewer on the contents.
    h.ClickButton("help");
    ASSERT_NE(plat::CurrentHelpViewer(), nullptr);
    EXPECT_EQ(plat::CurrentHelpViewer()->Topic()->id, "contents");
    h.Key(plat::KeyEscape);
    EXPECT_EQ(plat::CurrentHelpViewer(), nullptr);
}

TEST_F(Help, HelpWhileTheViewerIsOpenShowsTheContentsInTheSameViewer) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->ShowTopic("score"));
    h.RunUntilIdle();
    h.ClickButton("help");
    EXPECT_EQ(plat::CurrentHelpViewer(), v);
    EXPECT_EQ(v->Topic()->id, "contents");
    int viewers = 0;
    for (plat::Window* w : plat::System().TopLevels())
        viewers += dynamic_cast<HelpViewer*>(w->Handler()) != nullptr;
    EXPECT_EQ(viewers, 1);
}

TEST_F(Help, TheInstallsDataFolderIsTheSecondPlaceLookedIn) {
    fs::create_directories(dir / "share" / "tarnwick");
    fs::copy_file(ShippedHelp(), dir / "share" / "tarnwick" / "Tarnwick.hlp");
    EXPECT_EQ(plat::HelpFileCandidates("Tarnwick.hlp", "/opt/tw/bin"),
              (std::vector<std::string>{"/opt/tw/bin/Tarnwick.hlp",
                                        "/opt/tw/share/tarnwick/Tarnwick.hlp"}));
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->id, "contents");
}

TEST_F(Help, AMissingOrBrokenFileIsToldInTheViewersWindow) {
    struct Case {
        const char* name;
        const char* content;  // null: no file at all
        std::string notice;
    };
    const Case cases[] = {
        {"missing", nullptr, "The help file Tarnwick.hlp could not be found beside the program."},
        {"not a help file", "hello\n", "The help file Tarnwick.hlp could not be read: line 1: "},
        {"unknown link", "TARNWICK-HELP 1\n@topic a A\nsee [[zz]]\n",
         "The help file Tarnwick.hlp could not be read: line 3: "},
        {"empty", "", "The help file Tarnwick.hlp could not be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "bin");
        fs::create_directories(dir / "bin");
        if (c.content) Write(dir / "bin" / "Tarnwick.hlp", c.content);
        if (!h.Running()) h.StartAndSettle();
        h.ClickButton("help");
        HelpViewer* v = plat::CurrentHelpViewer();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Topic(), nullptr);
        EXPECT_EQ(v->Notice().substr(0, c.notice.size()), c.notice);
        EXPECT_EQ(ShownText(v), Squeezed(v->Notice()));
        EXPECT_GT(InkInTextArea(v), 100);
        // Nothing to follow, and Close still works.
        ClickButton(v, HelpViewer::ButtonId::Contents);
        ClickButton(v, HelpViewer::ButtonId::Back);
        ClickButton(v, HelpViewer::ButtonId::Close);
        EXPECT_EQ(plat::CurrentHelpViewer(), nullptr);
        EXPECT_TRUE(h.Running());
    }
}

TEST_F(Help, TheProgramEndsWithTheViewerOpen) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    ASSERT_NE(OpenHelp(), nullptr);
    h.ClickButton("exit");
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(h.ExitCode(), 0);
}
