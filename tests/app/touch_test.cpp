// A finger on the program, as on a tablet: slid over the map it explores as the pointer does,
// a short tap that barely moved clicks where it was lifted, a slide or a long press clicks
// nothing, and in a dialog it holds the button down so that a slider's thumb can be dragged.
#include <gtest/gtest.h>

#include <string>

#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "context/Highlight.h"
#include "geo/ProvinceArea.h"
#include "platform/core/WindowManager.h"
#include "tests/support/ProgramTest.h"

namespace {

using test::OpenDialog;

}  // namespace

class Touch : public test::ProgramTest {
  protected:
    int Plays(const std::string& label) {
        int n = 0;
        for (const plat::SoundLogEntry& e : h.Backend().SoundLog())
            n += e.kind == plat::SoundLogEntry::Play && e.label == label;
        return n;
    }
    static std::string Named(const std::string& country) {
        return country + " - Click left button for details";
    }
    bool DetailsOpen() {
        return cProvinceArea::OkButton && cProvinceArea::OkButton->IsWindowVisible();
    }
    plat::Point Middle(const TWindow* w) {
        TRect r = w->GetWindowRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(Touch, AFingerSlidOverTheMapLightsAndNamesEachCountryAndClicksNothing) {
    const plat::Point austria = InCountry("Austria"), italy = InCountry("Italy");
    h.Backend().ClearSoundLog();
    h.TouchDown(austria.x, austria.y);
    EXPECT_EQ(h.StatusText(), Named("Austria"));
    EXPECT_EQ(h.Pixel(austria.x, austria.y), kStandardHighlight.Area);
    EXPECT_EQ(Plays("SOUND_CLICK"), 1);
    h.TouchMove((austria.x + italy.x) / 2, (austria.y + italy.y) / 2);
    h.TouchMove(italy.x, italy.y);
    EXPECT_EQ(h.StatusText(), Named("Italy"));
    EXPECT_EQ(h.Pixel(italy.x, italy.y), kStandardHighlight.Area);
    EXPECT_NE(h.Pixel(austria.x, austria.y), kStandardHighlight.Area);
    h.TouchUp(italy.x, italy.y);
    EXPECT_FALSE(DetailsOpen());
    EXPECT_EQ(Plays("SOUND_ZOOM"), 0);
    EXPECT_EQ(h.StatusText(), Named("Italy"));  // still there to be read
}

TEST_F(Touch, ATapOpensTheDetailsWhereTheFingerIsLiftedAndATapOnOkClosesThem) {
    const plat::Point andorra = InCountry("Andorra");
    // Within the slop, and quick: the click is where the finger was lifted.
    h.TouchDown(andorra.x - 3, andorra.y);
    h.Advance(plat::WindowManager::kTapMs - 100);
    h.TouchUp(andorra.x, andorra.y);
    ASSERT_TRUE(DetailsOpen());
    EXPECT_EQ(Plays("SOUND_ZOOM"), 1);
    const plat::Point ok = Middle(cProvinceArea::OkButton);
    h.Tap(ok.x, ok.y);
    EXPECT_FALSE(DetailsOpen());
}

TEST_F(Touch, ALongPressOrASlideThatCameBackClicksNothing) {
    const plat::Point andorra = InCountry("Andorra");
    h.TouchDown(andorra.x, andorra.y);
    h.Advance(plat::WindowManager::kTapMs + 100);
    h.TouchUp(andorra.x, andorra.y);
    EXPECT_FALSE(DetailsOpen());
    EXPECT_EQ(h.StatusText(), Named("Andorra"));
    // Out beyond the slop and back to where it began: a slide, not a tap.
    h.TouchDown(andorra.x, andorra.y);
    h.TouchMove(andorra.x + plat::WindowManager::kTapSlop + 1, andorra.y);
    h.TouchMove(andorra.x, andorra.y);
    h.TouchUp(andorra.x, andorra.y);
    EXPECT_FALSE(DetailsOpen());
}

TEST_F(Touch, ASlideFromOneButtonToAnotherPressesNeitherWhileATapPressesIt) {
    const plat::Rect score = h.ButtonRect("score"), about = h.ButtonRect("about");
    const int y = (score.top + score.bottom) / 2;
    h.TouchDown((score.left + score.right) / 2, y);
    h.TouchMove((about.left + about.right) / 2, y);
    h.TouchUp((about.left + about.right) / 2, y);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
    h.Tap((score.left + score.right) / 2, y);
    auto* d = OpenDialog<cScoreDialog>();
    ASSERT_NE(d, nullptr);
    // In the dialog the finger holds the button: a slide off OK lets go of it unpressed.
    const plat::Point ok = Middle(d->ChildWithId(IDOK));
    h.TouchDown(ok.x, ok.y);
    h.TouchMove(ok.x, ok.y + 60);
    h.TouchUp(ok.x, ok.y + 60);
    EXPECT_EQ(OpenDialog<cScoreDialog>(), d);
    h.Tap(ok.x, ok.y);
    EXPECT_EQ(OpenDialog<cScoreDialog>(), nullptr);
}

TEST_F(Touch, AFingerDragsTheSlidersThumbAndASecondFingerIsIgnored) {
    h.ClickButton("start test");
    auto* d = OpenDialog<cSelectQuestionDialog>();
    ASSERT_NE(d, nullptr);
    TRect r = d->CountSlider->GetWindowRect();
    TRect t = d->CountSlider->ThumbRect();
    const int y = r.top + 5;
    h.TouchDown(r.left + (t.left + t.right) / 2, y);
    h.TouchDown(Middle(d->WaterBox).x, Middle(d->WaterBox).y, 2);  // a second finger, on a box
    h.TouchUp(Middle(d->WaterBox).x, Middle(d->WaterBox).y, 2);
    EXPECT_EQ(d->WaterBox->GetCheck(), BF_CHECKED);
    h.Advance(2000);  // a slow drag is a drag all the same
    h.TouchMove(r.left - 40, y);
    h.TouchUp(r.left - 40, y);
    EXPECT_EQ(d->CountSlider->GetPosition(), 1);
    EXPECT_EQ(d->CountLabel->GetText(), "1");
    // Taps check and uncheck a box, and OK starts the test.
    h.Tap(Middle(d->WaterBox).x, Middle(d->WaterBox).y);
    EXPECT_EQ(d->WaterBox->GetCheck(), BF_UNCHECKED);
    const plat::Point ok = Middle(d->ChildWithId(IDOK));
    h.Tap(ok.x, ok.y);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(h.Frame()->CommandBar->StartButton->GetText(), "end test");
}
