// The About box as a user meets it: the splash screen of the start-up and the about button, its
// place and size, the logo's slide and wobble frame by frame, its sounds, closing it, and the
// frame taking no input meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "context/Sound.h"
#include "engine/Test.h"
#include "platform/core/WindowManager.h"
#include "platform/sound/SoundService.h"
#include "platform/text/Font.h"
#include "tests/support/AppHarness.h"

namespace {

using test::OpenDialog;

// What one frame of the animation left in the dialog's window.
struct Frame {
    uint32_t tick;
    plat::Surface surface;
};

std::vector<Frame> g_frames;
std::vector<int> g_results;
const TModule* g_module = nullptr;  // the pictures' module for the next About box

// The About box with every frame of its animation kept.
class RecordingAbout : public cAboutDialog {
  public:
    RecordingAbout(TWindow* parent, TModule* module) : cAboutDialog(parent, module) {}

  protected:
    void FrameDone(uint32_t start) override {
        g_frames.push_back({plat::GetTickCount(), *GetHandle()->OwnSurface()});
        cAboutDialog::FrameDone(start);
    }
};

class AboutWindow : public cTarnwickWindow {
  public:
    AboutWindow() : cTarnwickWindow(nullptr, "Tarnwick") {}
    void CmAbout() override {
        auto* d = new RecordingAbout(this, const_cast<TModule*>(g_module));
        g_results.push_back(d->Execute());
        delete d;
    }
};

class AboutApp : public cApplication {
  public:
    void InitMainWindow() override { SetMainWindow(new AboutWindow()); }
};

// True when the bitmap's columns [c0, c1) stand at (x + c0, y) of the surface, as far as they
// lie on it.
bool LogoAt(const plat::Surface& s, const plat::Surface& logo, int x, int y, int c0 = 0,
            int c1 = -1) {
    if (c1 < 0) c1 = logo.Width();
    c0 = std::max({c0, 0, -x});
    c1 = std::min(c1, s.Width() - x);
    if (c1 - c0 < 20) return false;
    for (int r = 0; r < logo.Height(); ++r)
        for (int c = c0; c < c1; ++c)
            if (s.Pixel(x + c, y + r) != logo.Pixel(c, r)) return false;
    return true;
}

// Where the whole logo stands on row y, searched along the row.
std::optional<int> FindLogoX(const plat::Surface& s, const plat::Surface& logo, int y) {
    for (int x = -logo.Width(); x < s.Width(); ++x)
        if (LogoAt(s, logo, x, y)) return x;
    return std::nullopt;
}

// A 24-bit BMP file of a picture made by `pixel`.
std::vector<uint8_t> MakeBmp(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    int stride = (w * 3 + 3) / 4 * 4;
    uint32_t size = 54 + static_cast<uint32_t>(stride * h);
    std::vector<uint8_t> b(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = pixel(x, y);
            size_t at = 54 + static_cast<size_t>((h - 1 - y) * stride + x * 3);
            b[at] = static_cast<uint8_t>(p);
            b[at + 1] = static_cast<uint8_t>(p >> 8);
            b[at + 2] = static_cast<uint8_t>(p >> 16);
        }
    return b;
}

class About : public ::testing::Test {
  protected:
    test::AppHarness h;
    void SetUp() override {
        g_frames.clear();
        g_results.clear();
        g_module = nullptr;
    }
    void TearDown() override {
        if (plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEscape);
        if (h.Running()) h.ClickButton("exit");
        g_module = nullptr;
    }
    // Up to the splash screen, which stays open.
    cAboutDialog* StartToSplash() {
        h.StartProgram([] { return new AboutApp(); });
        return OpenDialog<cAboutDialog>();
    }
    std::vector<std::string> SoundLog() {
        std::vector<std::string> out;
        for (const plat::SoundLogEntry& e : h.Backend().SoundLog())
            out.push_back(e.kind == plat::SoundLogEntry::Play ? e.label : "stop");
        return out;
    }
};

}  // namespace

TEST_F(About, TheSplashIsABorderlessPictureCentredInTheFrameWithItsOkButton) {
    cAboutDialog* about = StartToSplash();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 1);
    // The start-up waits in its second step, the repaint to come.
    EXPECT_EQ(h.Frame()->StartupStep, cMainWindow::eStartup::Repaint);
    TRect client = h.Frame()->GetClientRect();
    TRect r = about->GetWindowRect();
    EXPECT_EQ(r, TRect(70, (client.Height() - 425) / 2, 570, (client.Height() - 425) / 2 + 425));
    EXPECT_EQ(about->GetClientRect(), TRect(0, 0, 500, 425));  // no caption, no border
    EXPECT_EQ(about->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(about->CaptionHeight(), 0);
    EXPECT_EQ(about->BorderWidth(), 0);
    ASSERT_NE(about->OkButton, nullptr);
    EXPECT_EQ(about->OkButton->GetId(), 1);
    EXPECT_EQ(about->OkButton->GetText(), "OK");
    EXPECT_EQ(TRect(about->OkButton->GetHandle()->RelativeRect()), TRect(218, 374, 282, 415));
    EXPECT_EQ(about->AboutBitmap->Width(), 500);
    EXPECT_EQ(about->LogoBitmap->Width(), 435);
    EXPECT_EQ(about->LogoY, 290);
    EXPECT_EQ(about->LogoX, 50);

    // At rest the screen shows the picture with the logo at (50, 290) and the button over it.
    plat::Surface screen = h.Screen();
    const plat::Surface& picture = about->AboutBitmap->Surface();
    const plat::Surface& logo = about->LogoBitmap->Surface();
    int differing = 0;
    for (int y = 0; y < 425; ++y)
        for (int x = 0; x < 500; ++x) {
            if (y >= 284 && y < 371) continue;  // the logo's band, traces of the wobble included
            if (x >= 218 && x < 282 && y >= 374 && y < 415) continue;
            differing += screen.Pixel(r.left + x, r.top + y) != picture.Pixel(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(LogoAt(screen, logo, r.left + 50, r.top + 290));
    // The button stands over the picture: its black frame and grey face.
    EXPECT_EQ(plat::ColorFromPixel(screen.Pixel(r.left + 218 + 32, r.top + 374)),
              plat::RGB(0, 0, 0));
    EXPECT_EQ(plat::ColorFromPixel(screen.Pixel(r.left + 218 + 5, r.top + 374 + 30)),
              plat::RGB(192, 192, 192));
}

// The picture's credits and its line under the title are set as the program sets its own
// text, glyph after glyph at whole-pixel advances: each stands in the picture exactly as the
// program draws it, evenly spaced, in its colour.
TEST_F(About, ThePicturesSmallTextsAreDrawnAsTheProgramDrawsItsOwn) {
    cAboutDialog* about = StartToSplash();
    ASSERT_NE(about, nullptr);
    const plat::Surface& picture = about->AboutBitmap->Surface();
    const plat::COLORREF black = plat::RGB(0, 0, 0), navy = plat::RGB(0, 0, 128);
    struct Case {
        const char* text;  // UTF-8
        int points;
        bool bold;
        plat::COLORREF colour;
        int top, bottom;  // the rows it is looked for in
    } cases[] = {
        {"Map data", 10, true, black, 369, 425},
        {"Natural Earth, public domain", 10, false, black, 369, 425},
        {"\u00A9 OpenStreetMap contributors, ODbL", 8, false, navy, 369, 425},
        {"City positions", 10, true, black, 369, 425},
        {"GeoNames, CC BY 4.0", 10, false, black, 369, 425},
        {"Font: Liberation Sans, OFL", 8, false, navy, 369, 425},
        {"Europe as it was in 1993", 8, false, plat::RGB(255, 255, 255), 155, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const plat::Font font(c.points, c.bold);
        const plat::Size cell = font.Extent(c.text);
        plat::Surface ink(cell.cx + 4, cell.cy, 0);
        font.Draw(ink, ink.Bounds(), 0, 0, c.text, 1);
        auto standsAt = [&](int x0, int y0) {
            for (int y = 0; y < ink.Height(); ++y)
                for (int x = 0; x < ink.Width(); ++x)
                    if ((ink.Pixel(x, y) == 1) !=
                        (plat::ColorFromPixel(picture.Pixel(x0 + x, y0 + y)) == c.colour))
                        return false;
            return true;
        };
        int found = 0;
        for (int y = c.top; y + ink.Height() <= c.bottom; ++y)
            for (int x = 0; x + ink.Width() <= picture.Width(); ++x) found += standsAt(x, y);
        EXPECT_EQ(found, 1);
    }
}

TEST_F(About, TheLogoSlidesThroughItsStepsThenWobblesInThreeBands) {
    cAboutDialog* about = StartToSplash();
    ASSERT_NE(about, nullptr);
    const plat::Surface& logo = about->LogoBitmap->Surface();
    ASSERT_EQ(g_frames.size(), 6u + 11u);
    std::vector<int> slide;
    for (size_t i = 0; i < 6; ++i)
        slide.push_back(FindLogoX(g_frames[i].surface, logo, 290).value_or(-999));
    EXPECT_EQ(slide, (std::vector<int>{182, 147, 112, 77, 57, 50}));
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const plat::Surface& s = g_frames[6 + static_cast<size_t>(i)].surface;
        int d = i % 2 == 0 ? 1 : -1;
        EXPECT_TRUE(LogoAt(s, logo, 50, 290 + d, 435 - 360, 435 - 270));
        EXPECT_TRUE(LogoAt(s, logo, 50, 290 + 2 * d, 435 - 270, 435 - 90));
        EXPECT_TRUE(LogoAt(s, logo, 50, 290 + 3 * d, 435 - 90, 435));
    }
    // The slide left nothing of the logo in the picture's right-most 30 columns.
    const plat::Surface& picture = about->AboutBitmap->Surface();
    const plat::Surface& first = g_frames[6].surface;
    int differing = 0;
    for (int y = 0; y < 425; ++y)
        for (int x = 470; x < 500; ++x)
            if (y < 287 || y >= 368) differing += first.Pixel(x, y) != picture.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Each frame lasts the fixed interval.
    for (size_t i = 1; i < g_frames.size(); ++i)
        EXPECT_EQ(g_frames[i].tick - g_frames[i - 1].tick, cAboutDialog::kFrameMs);
}

TEST_F(About, ALogoNoWiderThan101PixelsDoesNotSlideAndStillComesToRest) {
    // A plain picture and an 80-pixel logo with a pattern of its own.
    static const std::vector<uint8_t> picture =
        MakeBmp(500, 425, [](int, int) { return 0x336699u; });
    static const std::vector<uint8_t> smallLogo = MakeBmp(80, 20, [](int x, int y) {
        return static_cast<uint32_t>((x * 3) << 16 | (y * 12) << 8 | 0x40);
    });
    static const plat::ResourceEntry entries[] = {
        {"BITMAP", "BITMAP_ABOUT", picture.data(), picture.size()},
        {"BITMAP", "BITMAP_LOGO", smallLogo.data(), smallLogo.size()},
    };
    static const plat::Module module(entries);
    static const TModule pictures(module);
    h.StartAndSettle([] { return new AboutApp(); });
    g_frames.clear();
    g_module = &pictures;
    h.ClickButton("about");
    cAboutDialog* about = OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    ASSERT_EQ(about->LogoBitmap->Width(), 80);
    EXPECT_EQ(about->SlideStep(40), 50);
    const plat::Surface& logo = about->LogoBitmap->Surface();
    // No slide: only the eleven wobble frames, around x = 40, the whole logo in the last band.
    ASSERT_EQ(g_frames.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        int d = i % 2 == 0 ? 1 : -1;
        EXPECT_TRUE(LogoAt(g_frames[static_cast<size_t>(i)].surface, logo, 40, 290 + 3 * d));
    }
    TRect r = about->GetWindowRect();
    EXPECT_TRUE(LogoAt(h.Screen(), logo, r.left + 50, r.top + 290));
    h.Key(plat::KeyEnter);
}

TEST_F(About, TheSlideStepsTowardsTheRestingPlace) {
    h.StartAndSettle([] { return new AboutApp(); });
    h.ClickButton("about");
    cAboutDialog* about = OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    struct Step {
        int16_t from, to;
    };
    for (Step s : {Step{217, 182}, Step{86, 51}, Step{85, 65}, Step{71, 51}, Step{70, 55},
                   Step{66, 51}, Step{61, 51}, Step{60, 50}, Step{51, 50}})
        EXPECT_EQ(about->SlideStep(s.from), s.to) << s.from;
    h.Key(plat::KeyEnter);
}

TEST_F(About, TheArrowSoundPlaysAndTheSilentSoundCutsOffAZoom) {
    h.StartProgram([] { return new AboutApp(); });
    // The splash: the silent sound first, waited for, then the arrow with the animation.
    EXPECT_EQ(SoundLog(), (std::vector<std::string>{"SOUND_NOSOUND", "SOUND_ARROW"}));
    h.Key(plat::KeyEnter);
    h.Advance(2000);
    h.Backend().ClearSoundLog();
    cTest::ZoomSound->Play(true);
    uint32_t t0 = h.Now();
    h.ClickButton("about");
    auto log = SoundLog();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"SOUND_ZOOM", "stop", "SOUND_NOSOUND", "SOUND_ARROW"}));
    EXPECT_EQ(h.Backend().SoundLog()[1].time, t0);  // cut off as the box opens
    h.Key(plat::KeyEnter);
}

TEST_F(About, WithoutSoundTheAnimationIsTheSameAndSilent) {
    plat::SetMmsystemVersionForTest(0);
    h.StartProgram([] { return new AboutApp(); });
    plat::SetMmsystemVersionForTest(std::nullopt);
    EXPECT_FALSE(cTest::InterfaceSoundsOn);
    EXPECT_TRUE(SoundLog().empty());
    EXPECT_EQ(g_frames.size(), 17u);
    cAboutDialog* about = OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    TRect r = about->GetWindowRect();
    EXPECT_TRUE(LogoAt(h.Screen(), about->LogoBitmap->Surface(), r.left + 50, r.top + 290));
}

TEST_F(About, CoveringAndUncoveringReplaysTheAnimationAndTheSound) {
    cAboutDialog* about = StartToSplash();
    ASSERT_NE(about, nullptr);
    h.Advance(3000);  // the arrow of the first showing has played out
    g_frames.clear();
    h.Backend().ClearSoundLog();
    TRect r = about->GetWindowRect();
    {
        plat::Window cover(nullptr, nullptr, {r.left + 100, r.top + 100, r.left + 200, r.top + 200},
                           plat::WS_POPUP | plat::WS_VISIBLE);
        h.RunUntilIdle();
    }
    h.RunUntilIdle();
    EXPECT_EQ(g_frames.size(), 17u);
    EXPECT_EQ(SoundLog(), (std::vector<std::string>{"SOUND_ARROW"}));
    plat::Surface screen = h.Screen();
    EXPECT_TRUE(LogoAt(screen, about->LogoBitmap->Surface(), r.left + 50, r.top + 290));
    // The button painted again over the picture.
    EXPECT_EQ(plat::ColorFromPixel(screen.Pixel(r.left + 218 + 5, r.top + 374 + 30)),
              plat::RGB(192, 192, 192));
}

TEST(AboutClosing, OkEnterAndEscapeCloseItAndTheStartUpGoesOn) {
    g_module = nullptr;
    struct Case {
        const char* how;
        int result;
    };
    for (Case c : {Case{"ok", 1}, Case{"enter", 1}, Case{"escape", 2}}) {
        SCOPED_TRACE(c.how);
        test::AppHarness run;
        g_results.clear();
        run.StartProgram([] { return new AboutApp(); });
        cAboutDialog* about = OpenDialog<cAboutDialog>();
        ASSERT_NE(about, nullptr);
        TRect r = about->GetWindowRect();
        if (std::string(c.how) == "ok")
            run.Click(r.left + 250, r.top + 394);
        else
            run.Key(std::string(c.how) == "enter" ? plat::KeyEnter : plat::KeyEscape);
        EXPECT_EQ(g_results, (std::vector<int>{c.result}));
        EXPECT_EQ(OpenDialog<cAboutDialog>(), nullptr);
        EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
        EXPECT_EQ(run.Frame()->StartupStep, cMainWindow::eStartup::Done);
        EXPECT_TRUE(run.Frame()->GetHandle()->IsEnabled());
        // The map shows again where the box was.
        int top = cTest::Display->GetWindowRect().top;
        EXPECT_EQ(run.Screen().Pixel(r.left + 250, r.top + 200),
                  cTest::BackgroundBitmap->Surface().Pixel(r.left + 250, r.top + 200 - top));
        run.ClickButton("exit");
        EXPECT_FALSE(run.Running());
    }
}

TEST_F(About, TheAboutButtonShowsItAgain) {
    h.StartAndSettle([] { return new AboutApp(); });
    EXPECT_EQ(g_results, (std::vector<int>{1}));
    g_frames.clear();
    h.ClickButton("about");
    ASSERT_NE(OpenDialog<cAboutDialog>(), nullptr);
    EXPECT_EQ(g_frames.size(), 17u);
    EXPECT_FALSE(h.Frame()->GetHandle()->IsEnabled());
    h.Key(plat::KeyEscape);
    EXPECT_EQ(g_results, (std::vector<int>{1, 2}));
    EXPECT_TRUE(h.Frame()->GetHandle()->IsEnabled());
}

TEST_F(About, TheFrameTakesNoInputWhileTheBoxIsUp) {
    h.StartAndSettle([] { return new AboutApp(); });
    h.ClickButton("about");
    cAboutDialog* about = OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    h.Advance(3000);
    h.Backend().ClearSoundLog();
    std::string status = h.StatusText();
    plat::Surface before = h.Screen();
    // The map beside the box, and the frame's own buttons.
    int top = cTest::Display->GetWindowRect().top;
    for (plat::Point p :
         {plat::Point{20, top + 200}, plat::Point{600, top + 300}, plat::Point{30, top + 30}}) {
        h.Move(p.x, p.y);
        h.Click(p.x, p.y);
    }
    h.ClickButton("exit");
    h.ClickButton("score");
    h.Advance(1000);
    EXPECT_TRUE(h.Running());
    EXPECT_EQ(OpenDialog<cAboutDialog>(), about);
    EXPECT_TRUE(h.Backend().SoundLog().empty());
    EXPECT_EQ(h.StatusText(), status);
    plat::Surface after = h.Screen();
    int differing = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            differing += after.Pixel(x, y) != before.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    h.Key(plat::KeyEnter);
    EXPECT_EQ(OpenDialog<cAboutDialog>(), nullptr);
}
