// The shared map context as the test object sets it up: pictures, font, sounds by the
// multimedia version; the sounds' plays; the drawing helpers.
#include <gtest/gtest.h>

#include <optional>

#include "context/MapContext.h"
#include "context/Sound.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "platform/sound/SoundService.h"
#include "tests/support/MapHarness.h"

namespace {

void StartContext(test::MapHarness& h, cEdition edition = cEdition::Europe1993) {
    cMapContext::Edition = edition;
    h.StartFrame(cMapContext::Open, cMapContext::Close);
}

}  // namespace

TEST(MapContext, OpenSetsUpThePicturesTheFontAndTheDisplay) {
    test::MapHarness h;
    StartContext(h);
    EXPECT_EQ(cMapContext::Display, h.Display());
    EXPECT_EQ(cMapContext::StatusBar, h.Bar());
    ASSERT_NE(cMapContext::DC, nullptr);
    ASSERT_NE(cMapContext::Areas, nullptr);
    ASSERT_NE(cMapContext::ProvinceAreas, nullptr);
    ASSERT_NE(cMapContext::WaterAreas, nullptr);
    struct Expected {
        TBitmap* bitmap;
        int w, h;
    };
    for (const Expected& e : {Expected{cMapContext::BackgroundBitmap.get(), 640, 440},
                              Expected{cMapContext::BlueDotBitmap.get(), 14, 14},
                              Expected{cMapContext::YellowDotBitmap.get(), 14, 14},
                              Expected{cMapContext::StarBitmap.get(), 15, 15},
                              Expected{cMapContext::CorrectAnswerBitmap.get(), 230, 230},
                              Expected{cMapContext::WrongAnswerBitmap.get(), 230, 230}}) {
        ASSERT_NE(e.bitmap, nullptr);
        EXPECT_TRUE(e.bitmap->IsValid());
        EXPECT_EQ(e.bitmap->Width(), e.w);
        EXPECT_EQ(e.bitmap->Height(), e.h);
    }
    ASSERT_NE(cMapContext::LabelFont, nullptr);
    EXPECT_EQ(cMapContext::LabelFont->Platform().Points(), 11);
    h.Exit();
    EXPECT_EQ(cMapContext::DC, nullptr);  // released when the frame goes
    EXPECT_EQ(cMapContext::Display, nullptr);
}

// The 2026 map is 1993's with today's borders in the Balkans (Serbia, Montenegro, Kosovo, the
// coast south of Dubrovnik drawn whole) and the drained Kakhovka Reservoir as Ukraine's land.
TEST(MapContext, OpenShowsTheEditionsMap) {
    std::optional<plat::Surface> old;
    {
        test::MapHarness h;
        StartContext(h);
        ASSERT_NE(cMapContext::BackgroundBitmap, nullptr);
        old = cMapContext::BackgroundBitmap->Surface();
        EXPECT_EQ(cMapContext::Edition, cEdition::Europe1993);
        h.Exit();
    }
    test::MapHarness h2026;
    StartContext(h2026, cEdition::Europe2026);
    EXPECT_EQ(cMapContext::Edition, cEdition::Europe2026);
    const TBitmap* map = cMapContext::BackgroundBitmap.get();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Width(), 640);
    ASSERT_EQ(map->Height(), 440);
    int balkans = 0, ukraine = 0, elsewhere = 0;
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 640; ++x) {
            if (map->Surface().Pixel(x, y) == old->Pixel(x, y)) continue;
            if (x >= 280 && x < 320 && y >= 300 && y < 345)
                ++balkans;
            else if (x >= 400 && x < 430 && y >= 255 && y < 280)
                ++ukraine;
            else
                ++elsewhere;
        }
    EXPECT_GT(balkans, 40);
    EXPECT_GT(ukraine, 0);
    EXPECT_EQ(elsewhere, 0);
    h2026.Exit();
    EXPECT_EQ(cMapContext::Edition, cEdition::Europe1993);  // closing forgets it
}

TEST(TestCore, SoundIsUsableOnlyWithVersions1_0_1_1And3_10) {
    struct Case {
        uint16_t version;
        bool on;
    };
    for (Case c : {Case{0x0100, true}, Case{0x0101, true}, Case{0x030A, true}, Case{0x030B, false},
                   Case{0x0400, false}, Case{0x0000, false}}) {
        SCOPED_TRACE(c.version);
        test::MapHarness h;  // a fresh sound service, then the version it reports
        plat::SetMmsystemVersionForTest(c.version);
        StartContext(h);
        EXPECT_EQ(cMapContext::SoundAvailable, c.on);
        EXPECT_EQ(cMapContext::AnswerSoundsOn, c.on);
        EXPECT_EQ(cMapContext::InterfaceSoundsOn, c.on);
        for (const cSound* s : {cMapContext::ClickSound.get(), cMapContext::ZoomSound.get(),
                                cMapContext::CorrectSound.get(), cMapContext::WrongSound.get(),
                                cMapContext::ArrowSound.get(), cMapContext::NoSound.get()})
            EXPECT_EQ(s != nullptr, c.on);
        h.Exit();
    }
}

class Sounds : public ::testing::Test {
  protected:
    test::MapHarness h;
    void SetUp() override {
        StartContext(h);
        ASSERT_NE(cMapContext::ZoomSound, nullptr);
        h.Backend().ClearSoundLog();
    }
    void TearDown() override { h.Exit(); }
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const plat::SoundLogEntry& e : h.Backend().SoundLog())
            out.push_back(
                (e.kind == plat::SoundLogEntry::Play ? "play " + e.label : std::string("stop")) +
                " @" + std::to_string(e.time));
        return out;
    }
};

TEST_F(Sounds, AClickDuringAZoomCutsTheZoomOff) {
    uint32_t t0 = h.Now();
    cMapContext::ZoomSound->Play(true);
    h.Advance(100);
    cMapContext::ClickSound->Play(true);
    EXPECT_EQ(h.Now(), t0 + 100);  // asynchronous plays return at once
    auto log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "play SOUND_ZOOM @" + std::to_string(t0));
    EXPECT_EQ(log.back(), "play SOUND_CLICK @" + std::to_string(t0 + 100));
}

TEST_F(Sounds, ASynchronousRightAnswerSoundBlocksForItsLength) {
    uint32_t t0 = h.Now();
    cMapContext::CorrectSound->Play(false);
    EXPECT_NEAR(static_cast<double>(h.Now() - t0), 1260.0, 2.0);
}

TEST_F(Sounds, AMissingSoundStopsWhatPlaysAndPlaysNothing) {
    cSound missing("SOUND_NOT_THERE", cMapContext::Display->GetModule());
    EXPECT_EQ(missing.Handle, 0);
    cMapContext::ZoomSound->Play(true);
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
    EXPECT_EQ(CenterBitmap(mark, window), TPoint(205, 105));
    EXPECT_EQ(CenterBitmap(wide, window), TPoint(-30, 170));
}

TEST(DrawingHelpers, DrawInsetPanelFramesASunkenPanelAndRestoresPenAndBrush) {
    test::MapHarness h;
    StartContext(h);
    int top = cMapContext::Display->GetWindowRect().top;
    TDC& dc = *cMapContext::DC;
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
    for (Probe p : {Probe{10, 200, black}, Probe{100, 55, black}, Probe{10, 55, black},
                    Probe{215, 200, white}, Probe{100, 360, white}, Probe{215, 55, white},
                    Probe{100, 200, grey}, Probe{214, 359, grey}, Probe{11, 56, grey}}) {
        EXPECT_EQ(h.Pixel(p.x, top + p.y), p.colour) << p.x << "," << p.y;
    }
    h.Exit();
}
