// The help command as a user meets it: the viewer opens on the contents topic of the file
// beside the program, links and Back, scrolling, Close; a missing or broken file is told in the
// viewer's own window.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

#include "app/MainWindow.h"
#include "engine/Test.h"
#include "platform/core/Paths.h"
#include "platform/core/Platform.h"
#include "platform/core/WindowManager.h"
#include "platform/help/HelpService.h"
#include "platform/help/HelpViewer.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using plat::HelpViewer;

namespace {

fs::path ShippedHelp() {
    return test::SourcePath("resources/help/Tarnwick.hlp");
}

// A folder taken as the program's, with or without a help file beside it.
class Help : public ::testing::Test {
  protected:
    test::AppHarness h;
    test::TempDir scratch;
    const fs::path& dir = scratch.Path();

    void SetUp() override {
        fs::create_directories(dir / "bin");
        plat::Current().SetProgramDir((dir / "bin").string());
    }
    void TearDown() override {
        if (h.Running()) h.ClickButton("exit");
        if (plat::Initialized()) plat::Current().SetProgramDir(std::nullopt);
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
    // A part of the viewer on the screen.
    static plat::Rect OnScreen(HelpViewer* v, plat::Rect client) {
        plat::Point o = v->GetWindow().ClientToScreen({0, 0});
        return client.OffsetBy(o.x, o.y);
    }
    static plat::Point Middle(const plat::Rect& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    plat::Rect Part(HelpViewer* v, HelpViewer::ScrollPart part) {
        return OnScreen(v, v->ScrollBarRect(part));
    }
    // A contents topic of 80 paragraphs, far longer than the viewer.
    void WriteLongHelp() {
        std::string text = "TARNWICK-HELP 1\n@topic contents Long\n";
        for (int i = 0; i < 80; ++i) text += "Paragraph number " + std::to_string(i) + ".\n\n";
        text += "The last words.\n";
        Write(dir / "bin" / "Tarnwick.hlp", text);
    }
    // A point of the map that is sea, outside the viewer: a click there opens nothing.
    plat::Point SeaOutside(HelpViewer* v) {
        int top = cTest::Display->GetWindowRect().top;
        const plat::Surface& map = cTest::BackgroundBitmap->Surface();
        plat::Rect r = v->GetWindow().WindowRect();
        for (int y = 0; y < map.Height(); y += 4)
            for (int x = 0; x < map.Width(); x += 4)
                if (map.Pixel(x, y) == 0x0000FF && !r.Contains({x, y + top})) return {x, y + top};
        return {};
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
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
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

// The contents lead to the two editions: what changed, Kosovo's recognition, how to switch.
TEST_F(Help, TheEditionsAreExplainedFromTheContents) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    plat::Rect link = v->LinkOnScreen("editions");
    ASSERT_FALSE(link.Empty());
    ClickAt(link);
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->title, "The two editions: 1993 and 2026");
    const std::string text = ShownText(v);
    for (const char* words : {"Europe as it is today, with its facts as of 1 January 2026",
                              "Yugoslavia's land is now Serbia, Montenegro and Kosovo"})
        EXPECT_NE(text.find(Squeezed(words)), std::string::npos) << words;
    // Further down, scrolled to: the rest of what changed, and how to switch.
    std::string whole;
    for (const plat::HelpBlock& b : v->Topic()->blocks) whole += b.PlainText() + "\n";
    for (const char* words :
         {"About half of the member states of the United Nations recognise Kosovo",
          "Macedonia became North Macedonia", "Kiev is written Kyiv",
          "Croatia since 2023 and Bulgaria since 1 January 2026", "--europe=2026",
          "[Display]\nEurope=2026"})
        EXPECT_NE(whole.find(words), std::string::npos) << words;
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
    for (plat::Window* w : plat::TheWindowManager().TopLevels())
        viewers += dynamic_cast<HelpViewer*>(w->Handler()) != nullptr;
    EXPECT_EQ(viewers, 1);
}

TEST_F(Help, TheInstallsDataFolderIsTheSecondPlaceLookedIn) {
    fs::create_directories(dir / "share" / "tarnwick");
    fs::copy_file(ShippedHelp(), dir / "share" / "tarnwick" / "Tarnwick.hlp");
    EXPECT_EQ(test::AsPaths(plat::HelpFileCandidates("Tarnwick.hlp", "/opt/tw/bin")),
              test::AsPaths({"/opt/tw/bin/Tarnwick.hlp", "/opt/tw/share/tarnwick/Tarnwick.hlp"}));
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->id, "contents");
}

// What stands beside the program where the help file should be, and the start of the notice
// the viewer shows instead of a topic. Nothing of it holds the program up.
TEST_F(Help, AMissingOrBrokenFileIsToldInTheViewersWindow) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        std::string notice;  // "<path>" stands for the file's full path
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {},
         "The help file Tarnwick.hlp could not be found beside the program."},
        {"not a help file", [](const fs::path& f) { std::ofstream(f) << "hello\n"; },
         "The help file Tarnwick.hlp could not be read: line 1: "},
        {"unknown link",
         [](const fs::path& f) { std::ofstream(f) << "TARNWICK-HELP 1\n@topic a A\nsee [[zz]]\n"; },
         "The help file Tarnwick.hlp could not be read: line 3: "},
        {"empty", [](const fs::path& f) { std::ofstream{f}; },
         "The help file Tarnwick.hlp could not be read: "},
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // named pipes and devices as POSIX has them
        {"a named pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); },
         "The help file Tarnwick.hlp could not be read: <path> is a named pipe, not a help file"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "The help file Tarnwick.hlp could not be read: <path> is a device, not a help file"},
#endif
        {"a folder", [](const fs::path& f) { fs::create_directory(f); },
         "The help file Tarnwick.hlp could not be read: <path> is a folder, not a help file"},
        {"a file of 64 MiB",
         [](const fs::path& f) {
             std::ofstream{f};
             fs::resize_file(f, 64u << 20);
         },
         "The help file Tarnwick.hlp could not be read: <path> is 67108864 bytes; a help file "
         "has at most 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "bin");
        fs::create_directories(dir / "bin");
        const fs::path file = dir / "bin" / "Tarnwick.hlp";
        c.make(file);
        std::string notice = c.notice;
        if (size_t at = notice.find("<path>"); at != std::string::npos)
            notice.replace(at, 6, plat::Utf8FromPath(file));
        if (!h.Running()) h.StartAndSettle();
        h.ClickButton("help");
        HelpViewer* v = plat::CurrentHelpViewer();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Topic(), nullptr);
        EXPECT_EQ(v->Notice().substr(0, notice.size()), notice);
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

TEST_F(Help, F1OpensTheHelpFromTheMapAndFromADialog) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    h.StartAndSettle();
    h.Key(plat::KeyF1);
    HelpViewer* v = plat::CurrentHelpViewer();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Topic(), nullptr) << v->Notice();
    EXPECT_EQ(v->Topic()->id, "contents");
    h.Key(plat::KeyEscape);
    ASSERT_EQ(plat::CurrentHelpViewer(), nullptr);

    // In the question dialog: the viewer opens over it, and the dialog waits meanwhile.
    h.ClickButton("start test");
    ASSERT_EQ(plat::TheWindowManager().ModalDepth(), 1);
    h.Key(plat::KeyF1);
    v = plat::CurrentHelpViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(plat::TheWindowManager().TopLevels().back(), &v->GetWindow());
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 1);
    h.Key(plat::KeyEnd);  // the keys are the viewer's now
    EXPECT_EQ(v->ScrollPos(), v->MaxScroll());
    // Closing the viewer gives the keys back to the dialog, on the box that had them.
    h.Key(plat::KeyEscape);
    EXPECT_EQ(plat::CurrentHelpViewer(), nullptr);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 1);
    h.Key(plat::KeySpace);  // unchecks the country box
    h.Key(plat::KeyEnter);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
    std::ifstream settings(h.SettingsFile());
    std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("IncludeCountries=0"), std::string::npos);
}

TEST_F(Help, TheWheelScrollsALongTopicThreeLinesANotch) {
    WriteLongHelp();
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->MaxScroll(), 0);
    plat::Point text = Middle(OnScreen(v, v->TextArea()));
    h.Wheel(text.x, text.y, -1);  // towards the user: further down the text
    EXPECT_EQ(v->ScrollPos(), 3 * v->LineStep());
    h.Wheel(text.x, text.y, -2);
    EXPECT_EQ(v->ScrollPos(), 9 * v->LineStep());
    h.Wheel(text.x, text.y, 1);
    EXPECT_EQ(v->ScrollPos(), 6 * v->LineStep());
    h.Wheel(text.x, text.y, 10);  // past the top: stays there
    EXPECT_EQ(v->ScrollPos(), 0);
    h.Wheel(text.x, text.y, -1000);
    EXPECT_EQ(v->ScrollPos(), v->MaxScroll());
    // Over the map beside the viewer the wheel leaves it alone.
    plat::Point sea = SeaOutside(v);
    h.Wheel(sea.x, sea.y, 5);
    EXPECT_EQ(v->ScrollPos(), v->MaxScroll());
}

TEST_F(Help, AScrollBarShowsOnlyForATopicLongerThanTheViewer) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_LE(v->Lines().back().rect.bottom, v->TextArea().Height());  // the contents fit
    EXPECT_FALSE(v->HasScrollBar());
    EXPECT_TRUE(v->ScrollBarRect(HelpViewer::ScrollPart::Bar).Empty());
    plat::Rect client = OnScreen(v, v->GetWindow().ClientRect());
    EXPECT_EQ(h.Pixel(client.right - 5, client.bottom - 30), plat::RGB(255, 255, 255));
    // A long topic: the bar at the right, with its arrows, and the text wrapped beside it.
    ClickButton(v, HelpViewer::ButtonId::Close);
    WriteLongHelp();
    h.ClickButton("help");
    v = plat::CurrentHelpViewer();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->HasScrollBar());
    plat::Rect bar = Part(v, HelpViewer::ScrollPart::Bar);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.Width(), HelpViewer::kScrollBar);
    EXPECT_LE(v->TextArea().right, v->ScrollBarRect(HelpViewer::ScrollPart::Bar).left);
    for (const HelpViewer::Line& l : v->Lines()) EXPECT_LE(l.rect.right, v->TextArea().right);
    plat::Point up = Middle(Part(v, HelpViewer::ScrollPart::UpArrow));
    EXPECT_EQ(h.Pixel(up.x, up.y), plat::RGB(0, 0, 0));  // the arrow's triangle
}

TEST_F(Help, TheScrollBarsArrowsTrackAndThumbScrollAsOnAnyWindow) {
    WriteLongHelp();
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->HasScrollBar());
    using Part_ = HelpViewer::ScrollPart;
    const int line = v->LineStep(), page = v->PageStep();
    // The arrows: a line at a click.
    plat::Point down = Middle(Part(v, Part_::DownArrow));
    plat::Point up = Middle(Part(v, Part_::UpArrow));
    h.Click(down.x, down.y);
    EXPECT_EQ(v->ScrollPos(), line);
    h.Click(up.x, up.y);
    EXPECT_EQ(v->ScrollPos(), 0);
    // Held down, an arrow repeats after a pause, until it is let go.
    h.Move(down.x, down.y);
    h.Press(down.x, down.y);
    EXPECT_EQ(v->ScrollPos(), line);
    h.Advance(HelpViewer::kRepeatDelayMs - 1);
    EXPECT_EQ(v->ScrollPos(), line);
    h.Advance(1 + 4 * HelpViewer::kRepeatMs);
    EXPECT_EQ(v->ScrollPos(), 6 * line);
    h.Release(down.x, down.y);
    h.Advance(1000);
    EXPECT_EQ(v->ScrollPos(), 6 * line);
    // The track: a page towards the click, from below the thumb and from above it.
    plat::Rect track = Part(v, Part_::Track);
    h.Click(track.left + 8, track.bottom - 3);
    EXPECT_EQ(v->ScrollPos(), 6 * line + page);
    h.Click(track.left + 8, track.top + 1);
    EXPECT_EQ(v->ScrollPos(), 6 * line);
    // The thumb follows the pointer: to the bottom of the track is the end of the text, to its
    // top the beginning, and half way is half way.
    plat::Rect thumb = Part(v, Part_::Thumb);
    plat::Point grip = Middle(thumb);
    h.Drag(grip.x, grip.y, grip.x, track.bottom + 40);
    EXPECT_EQ(v->ScrollPos(), v->MaxScroll());
    EXPECT_EQ(Part(v, Part_::Thumb).bottom, track.bottom);
    grip = Middle(Part(v, Part_::Thumb));
    h.Drag(grip.x, grip.y, grip.x + 30, track.top - 40);  // beside the bar it still holds
    EXPECT_EQ(v->ScrollPos(), 0);
    EXPECT_EQ(Part(v, Part_::Thumb).top, track.top);
    grip = Middle(Part(v, Part_::Thumb));
    int room = track.Height() - thumb.Height();
    h.Drag(grip.x, grip.y, grip.x, grip.y + room / 2);
    EXPECT_NEAR(v->ScrollPos(), v->MaxScroll() / 2, v->MaxScroll() / room + 1);
    // The thumb is drawn where it stands: its black frame.
    thumb = Part(v, Part_::Thumb);
    EXPECT_EQ(h.Pixel(thumb.left + 8, thumb.top), plat::RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(thumb.left + 8, thumb.top + 1), plat::RGB(255, 255, 255));
}

TEST_F(Help, TheViewerMovesByItsCaptionAndItsCaptionStaysOnTheScreen) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    plat::Rect before = v->GetWindow().WindowRect();
    plat::Point grip = Middle(OnScreen(v, v->CaptionRect()));
    h.Drag(grip.x, grip.y, grip.x + 30, grip.y + 35);
    EXPECT_EQ(v->GetWindow().WindowRect(), before.OffsetBy(30, 35));
    // What the viewer covered before shows the map again; its caption is where it went.
    int top = cTest::Display->GetWindowRect().top;
    plat::Point uncovered{before.left + 10, before.top + 10};
    EXPECT_EQ(h.Screen().Pixel(uncovered.x, uncovered.y),
              cTest::BackgroundBitmap->Surface().Pixel(uncovered.x, uncovered.y - top));
    EXPECT_EQ(h.Pixel(before.left + 30 + 5, before.top + 35 + 5), plat::RGB(0, 0, 128));
    // The text area is not a handle: a drag there moves nothing.
    plat::Rect moved = v->GetWindow().WindowRect();
    plat::Point text = Middle(OnScreen(v, v->TextArea()));
    h.Drag(text.x, text.y, text.x + 50, text.y + 50);
    EXPECT_EQ(v->GetWindow().WindowRect(), moved);
    // Far past the edges: enough of the caption stays on the screen to take it back.
    TRect screen = h.Frame()->GetClientRect();
    for (plat::Point far : {plat::Point{-2000, -2000}, plat::Point{2000, 2000}}) {
        grip = Middle(OnScreen(v, v->CaptionRect()));
        h.Drag(grip.x, grip.y, far.x, far.y);
        plat::Rect r = v->GetWindow().WindowRect();
        plat::Rect caption = OnScreen(v, v->CaptionRect());
        EXPECT_GE(r.top, 0);
        EXPECT_LE(caption.bottom, screen.bottom);
        EXPECT_GE(std::min(caption.right, screen.right) - std::max(caption.left, 0), 30);
    }
    // ... and it still works.
    ClickButton(v, HelpViewer::ButtonId::Close);
    EXPECT_EQ(plat::CurrentHelpViewer(), nullptr);
}

TEST_F(Help, AClickOnTheMapBringsTheMainWindowInFrontAndTheViewerStaysOpen) {
    WriteLongHelp();
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    plat::Point text = Middle(OnScreen(v, v->TextArea()));
    h.Wheel(text.x, text.y, -2);
    int scrolled = v->ScrollPos();
    ASSERT_GT(scrolled, 0);
    plat::Point sea = SeaOutside(v);
    h.Click(sea.x, sea.y);
    // The map is in front: where the viewer stood, the map shows.
    EXPECT_EQ(plat::TheWindowManager().TopLevels().back(), h.Frame()->GetHandle());
    int top = cTest::Display->GetWindowRect().top;
    EXPECT_EQ(h.Screen().Pixel(text.x, text.y),
              cTest::BackgroundBitmap->Surface().Pixel(text.x, text.y - top));
    // The viewer is still open behind it, where it was, as it was.
    ASSERT_EQ(plat::CurrentHelpViewer(), v);
    EXPECT_TRUE(v->GetWindow().IsVisible());
    EXPECT_EQ(v->ScrollPos(), scrolled);
    // The help button brings it in front again, and it answers the wheel.
    h.ClickButton("help");
    EXPECT_EQ(plat::TheWindowManager().TopLevels().back(), &v->GetWindow());
    h.Wheel(text.x, text.y, -1);
    EXPECT_EQ(v->ScrollPos(), 3 * v->LineStep());
}

// As a screen reader has it: a dialog named with its topic, read out as it opens, its text in
// paragraphs, each link a button that leads to its topic wherever the text is scrolled, and
// Close.
TEST_F(Help, AScreenReaderReadsTheViewerAndFollowsItsLinks) {
    fs::copy_file(ShippedHelp(), dir / "bin" / "Tarnwick.hlp");
    HelpViewer* v = OpenHelp();
    ASSERT_NE(v, nullptr);
    auto dialog = [&]() -> const plat::SpokenWindow* {
        for (const plat::SpokenWindow& w : h.Backend().Spoken().windows)
            if (w.dialog) return &w;
        return nullptr;
    };
    auto act = [&](const std::string& button) {
        for (const plat::SpokenControl& c : dialog()->controls) {
            if (c.kind != plat::SpokenControl::Kind::Button || c.text != button) continue;
            plat::Event e;
            e.type = plat::EventType::Act;
            e.x = c.rect.left;
            e.y = c.rect.top;
            e.value = c.value;
            h.Backend().Push(e);
            h.RunUntilIdle();
            return true;
        }
        return false;
    };
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->title, "Tarnwick Help");
    const std::string opened = h.Backend().ReadOut().back();
    EXPECT_EQ(opened.rfind("Tarnwick Help. Tarnwick teaches and tests the geography", 0), 0u)
        << opened;
    // A link far down the contents: it is followed without scrolling to it.
    ASSERT_TRUE(act("Using the keyboard"));
    ASSERT_NE(v->Topic(), nullptr);
    EXPECT_EQ(v->Topic()->id, "keyboard");
    EXPECT_EQ(h.Backend().ReadOut().back().rfind("Tarnwick Help - Using the keyboard. ", 0), 0u);
    ASSERT_TRUE(act("Back"));
    EXPECT_EQ(v->Topic()->id, "contents");
    ASSERT_TRUE(act("Close"));
    EXPECT_EQ(plat::CurrentHelpViewer(), nullptr);
    EXPECT_EQ(dialog(), nullptr);
}
