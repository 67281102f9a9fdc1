// The test object and the shared map context it sets up; the drawing helpers.
#include <gtest/gtest.h>

#include <optional>

#include "app/MainWindow.h"
#include "engine/Sound.h"
#include "engine/Test.h"
#include "engine/Tutor.h"
#include "platform/sound/Sound.h"
#include "questions/RandomIterator.h"
#include "tests/support/AppHarness.h"

namespace {

// Starts the whole application under a harness and checks the static members of cTest that
// start-up fills, then plays sounds against a simulated clock and probes what the drawing helpers
// compute and paint. VersionOverride plants a sound version and its destructor withdraws it, so
// one case cannot leak into the next; it has to be in place before StartAndSettle. Tests that
// start the application end by clicking exit, and the Sounds fixture does both steps in SetUp and
// TearDown. Its tests read their results from the backend's sound log.
struct VersionOverride {
    explicit VersionOverride(std::optional<uint16_t> v) { plat::SetMmsystemVersionForTest(v); }
    ~VersionOverride() { plat::SetMmsystemVersionForTest(std::nullopt); }
};

}  // namespace

TEST(TestCore, StartUpSetsUpTheWholeSharedContext) {
    test::AppHarness h;
    h.StartAndSettle();
    cMainWindow* frame = h.Frame();
    ASSERT_NE(frame->Test, nullptr);
    EXPECT_EQ(cTest::Display, frame->TestDisplay);
    EXPECT_EQ(cTest::StatusBar, frame->CommandBar);
    ASSERT_NE(cTest::DC, nullptr);
    ASSERT_NE(cTest::Areas, nullptr);
    ASSERT_NE(cTest::ProvinceAreas, nullptr);
    ASSERT_NE(cTest::WaterAreas, nullptr);
    struct Expected {
        TBitmap* bitmap;
        int w, h;
    };
    // One table covers the background, the marks and the two answer bitmaps; the null check comes
    // first because a fatal assertion leaves the test before the pointer is used.
    for (const Expected& e : {Expected{cTest::BackgroundBitmap, 640, 440}, Expected{cTest::BlueDotBitmap, 14, 14},
                              Expected{cTest::YellowDotBitmap, 14, 14}, Expected{cTest::StarBitmap, 15, 15},
                              Expected{cTest::CorrectAnswerBitmap, 230, 230},
                              Expected{cTest::WrongAnswerBitmap, 230, 230}}) {
        ASSERT_NE(e.bitmap, nullptr);
        EXPECT_TRUE(e.bitmap->IsValid());
        EXPECT_EQ(e.bitmap->Width(), e.w);
        EXPECT_EQ(e.bitmap->Height(), e.h);
    }
    ASSERT_NE(cTest::LabelFont, nullptr);
    EXPECT_EQ(cTest::LabelFont->Platform().Points(), 11);
    ASSERT_NE(frame->Test->Questions, nullptr);
    ASSERT_NE(frame->Test->QuestionIterator, nullptr);
    // Count is a 16-bit value, so the size is narrowed to the same type before the two are
    // compared.
    EXPECT_EQ(frame->Test->QuestionIterator->Count, static_cast<int16_t>(frame->Test->Questions->size()));
    // The tutor took the display's hooks when it was made: the map answers the mouse.
    EXPECT_EQ(frame->TestDisplay->PaintHook.Receiver, frame->Test->Tutor);
    EXPECT_EQ(frame->TestDisplay->MouseMoveHook.Receiver, frame->Test->Tutor);
    EXPECT_EQ(frame->TestDisplay->LeftButtonHook.Receiver, frame->Test->Tutor);
    EXPECT_EQ(frame->Test->Running, 0);
    EXPECT_FALSE(frame->Test->FinishedCallback.IsSet());
    h.ClickButton("exit");
    EXPECT_EQ(cTest::DC, nullptr);  // released with the test at the end
}

TEST(TestCore, SoundIsUsableOnlyWithVersions1_0_1_1And3_10) {
    struct Case {
        uint16_t version;
        bool on;
    };
    // The high byte is the major version and the low byte the minor, so 0x030A is 3.10. The match
    // is exact, not a minimum: 3.11 and 4.0 are newer and still leave sound off.
    for (Case c : {Case{0x0100, true}, Case{0x0101, true}, Case{0x030A, true}, Case{0x030B, false},
                   Case{0x0400, false}, Case{0x0000, false}}) {
        SCOPED_TRACE(c.version);
        test::AppHarness h;  // a fresh sound service, then the version it reports
        VersionOverride v(c.version);
        h.StartAndSettle();
        EXPECT_EQ(cTest::SoundAvailable, c.on ? 1 : 0);
        EXPECT_EQ(cTest::AnswerSoundsOn, c.on ? 1 : 0);
        EXPECT_EQ(cTest::InterfaceSoundsOn, c.on ? 1 : 0);
        // With sound off the pointers stay null, so code that plays a sound has to check for that
        // first.
        for (cSound* s : {cTest::ClickSound, cTest::ZoomSound, cTest::CorrectSound, cTest::WrongSound,
                          cTest::ArrowSound, cTest::NoSound})
            EXPECT_EQ(s != nullptr, c.on);
        h.ClickButton("exit");
    }
}

class Sounds : public ::testing::Test {
protected:
    test::AppHarness h;
    void SetUp() override {
        h.StartAndSettle();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // sound pointers without checking them again.
        ASSERT_NE(cTest::ZoomSound, nullptr);
        // Whatever start-up played is dropped here, so the log holds just what the test itself
        // causes.
        h.Backend().ClearSoundLog();
    }
    void TearDown() override { h.ClickButton("exit"); }
    // Turns each log entry into text such as "play SOUND_ZOOM @500" or "stop @500", where the
    // number is the entry's time on the simulated clock.
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const plat::SoundLogEntry& e : h.Backend().SoundLog())
            out.push_back((e.kind == plat::SoundLogEntry::Play ? "play " + e.label : std::string("stop")) + " @" +
                          std::to_string(e.time));
        return out;
    }
};

TEST_F(Sounds, AClickDuringAZoomCutsTheZoomOff) {
    uint32_t t0 = h.Now();
    cTest::ZoomSound->Play(true);
    h.Advance(100);
    cTest::ClickSound->Play(true);
    EXPECT_EQ(h.Now(), t0 + 100);  // asynchronous plays return at once
    auto log = Log();
    // Only the first and last entries are pinned down, because a stop may be logged between the
    // two plays.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "play SOUND_ZOOM @" + std::to_string(t0));
    EXPECT_EQ(log.back(), "play SOUND_CLICK @" + std::to_string(t0 + 100));
}

TEST_F(Sounds, ASynchronousRightAnswerSoundBlocksForItsLength) {
    uint32_t t0 = h.Now();
    cTest::CorrectSound->Play(false);
    // A synchronous play moves the simulated clock forward itself, so the elapsed time is the
    // sound's length, 1260 ms give or take 2.
    EXPECT_NEAR(static_cast<double>(h.Now() - t0), 1260.0, 2.0);
}

TEST_F(Sounds, AMissingSoundStopsWhatPlaysAndPlaysNothing) {
    cSound missing("SOUND_NOT_THERE", cTest::Display->GetModule());
    EXPECT_EQ(missing.Handle, 0);
    cTest::ZoomSound->Play(true);
    // Cleared after the zoom has started, so the one entry left must come from the missing sound's
    // Play.
    h.Backend().ClearSoundLog();
    missing.Play(true);
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 4), "stop");
}

TEST(DrawingHelpers, CenterBitmapCentresInTheOuterRectangleAndMayGoNegative) {
    TWindow window(nullptr);
    window.Attr.W = 640;
    window.Attr.H = 441;
    TBitmap mark(230, 230), wide(700, 100);
    // Half of what is left over on each axis: (640 - 230) / 2 = 205, and (441 - 230) / 2 = 105
    // with the half pixel dropped. A bitmap wider than the window gives (640 - 700) / 2 = -30,
    // which is not clamped to 0.
    EXPECT_EQ(CenterBitmap(mark, window), TPoint(205, 105));
    EXPECT_EQ(CenterBitmap(wide, window), TPoint(-30, 170));
}

TEST(DrawingHelpers, DrawInsetPanelFramesASunkenPanelAndRestoresPenAndBrush) {
    test::AppHarness h;
    h.StartAndSettle();
    // The panel is drawn in display coordinates but pixels are read from the whole screen, so the
    // display's top is added to y.
    int top = cTest::Display->GetWindowRect().top;
    TDC& dc = *cTest::DC;
    // A red pen and a blue brush differ from the panel's black, white and grey, so a helper that
    // left its own objects selected would show up below.
    dc.SelectObject(TPen(plat::RGB(255, 0, 0)));
    dc.SelectObject(TBrush(plat::RGB(0, 0, 255)));
    DrawInsetPanel(TRect(10, 55, 215, 360));
    EXPECT_EQ(dc.Platform().CurrentPen().Colour(), plat::RGB(255, 0, 0));
    EXPECT_EQ(dc.Platform().CurrentBrush().Colour(), plat::RGB(0, 0, 255));
    const plat::COLORREF black = plat::RGB(0, 0, 0), white = plat::RGB(255, 255, 255),
                         grey = plat::RGB(192, 192, 192);
    struct Probe {
        int x, y;
        plat::COLORREF colour;
    };
    // The edges are one pixel thick and include x 215 and y 360, so (214, 359) is already grey. At
    // the upper right corner the white right edge wins over the black top edge.
    for (Probe p : {Probe{10, 200, black}, Probe{100, 55, black}, Probe{10, 55, black}, Probe{215, 200, white},
                    Probe{100, 360, white}, Probe{215, 55, white}, Probe{100, 200, grey}, Probe{214, 359, grey},
                    Probe{11, 56, grey}}) {
        EXPECT_EQ(h.Pixel(p.x, top + p.y), p.colour) << p.x << "," << p.y;
    }
    h.ClickButton("exit");
}
