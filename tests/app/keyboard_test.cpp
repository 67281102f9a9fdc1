// The dialogs from the keyboard, as a pupil who does not use the mouse meets them: which control
// has the focus when a dialog opens, Tab and Shift+Tab through the controls in reading order,
// the dotted focus rectangle that shows once the keyboard is used, Space on boxes and buttons,
// the slider's keys within its bounds, and a click that gives a control the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "framework/Controls.h"
#include "platform/core/WindowManager.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramTest.h"

namespace {

using test::OpenDialog;

// The colour the dotted rectangle turns the dialogs' grey face into.
constexpr plat::COLORREF kDot = plat::RGB(63, 63, 63);

}  // namespace

class Keyboard : public test::ProgramTest {
  protected:
    cSelectQuestionDialog* OpenSelection() {
        h.ClickButton(h.Frame()->CommandBar->StartButton->GetText());
        return OpenDialog<cSelectQuestionDialog>();
    }
    // Dots of the focus rectangle inside a control on the screen.
    int Dots(const TWindow* w) {
        plat::Surface s = h.Screen();
        TRect r = w->GetWindowRect();
        int dots = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                dots += plat::ColorFromPixel(s.Pixel(x, y)) == kDot;
        return dots;
    }
    // The controls of the dialog that show a focus rectangle now.
    std::vector<int> ShowingFocus(TDialog* d) {
        std::vector<int> ids;
        for (TControl* c : d->TabOrder())
            if (Dots(c) > 10) ids.push_back(c->GetId());
        return ids;
    }
    static std::string Label(cSelectQuestionDialog* d) { return d->CountLabel->GetText(); }
};

TEST_F(Keyboard, TheSelectionDialogOpensOnTheFirstBoxAndTabGoesThroughEveryControlInReadingOrder) {
    cSelectQuestionDialog* d = OpenSelection();
    ASSERT_NE(d, nullptr);
    const std::vector<int> reading{7301, 7302, 7303, 7306, 7307, 7309, IDOK, IDCANCEL};
    std::vector<int> order;
    for (TControl* c : d->TabOrder()) order.push_back(c->GetId());
    EXPECT_EQ(order, reading);
    // The first box has the focus, but nothing shows it until the keyboard is used: the
    // dialog looks as the mouse always saw it.
    EXPECT_EQ(d->FocusControl(), d->CountriesBox);
    EXPECT_TRUE(d->CountriesBox->HasFocus());
    EXPECT_TRUE(ShowingFocus(d).empty());
    for (TControl* c : d->TabOrder()) EXPECT_EQ(Dots(c), 0) << c->GetId();

    // Tab: each control in turn shows the dotted rectangle, round the end to the first box.
    for (size_t i = 1; i <= reading.size(); ++i) {
        h.Key(plat::KeyTab);
        int expected = reading[i % reading.size()];
        EXPECT_EQ(d->FocusControl()->GetId(), expected);
        EXPECT_EQ(ShowingFocus(d), (std::vector<int>{expected}));
    }
    // Shift+Tab goes the other way, round the beginning to Cancel.
    for (size_t i = reading.size(); i-- > 0;) {
        h.Key(plat::KeyTab, true);
        EXPECT_EQ(d->FocusControl()->GetId(), reading[i]);
        EXPECT_EQ(ShowingFocus(d), (std::vector<int>{reading[i]}));
    }
    EXPECT_TRUE(std::filesystem::exists(h.SettingsFile()) == false);  // keys wrote nothing
}

TEST_F(Keyboard, SpaceTogglesTheFocusedBoxAndPressesTheFocusedButton) {
    cSelectQuestionDialog* d = OpenSelection();
    ASSERT_NE(d, nullptr);
    h.Key(plat::KeySpace);  // the country box
    EXPECT_EQ(d->CountriesBox->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(d->AvailableQuestions(), 141);
    EXPECT_EQ(ShowingFocus(d), (std::vector<int>{7301}));
    h.Key(plat::KeySpace);
    EXPECT_EQ(d->CountriesBox->GetCheck(), BF_CHECKED);
    h.Key(plat::KeyTab);
    h.Key(plat::KeySpace);  // the water box
    EXPECT_EQ(d->WaterBox->GetCheck(), BF_UNCHECKED);
    // Tab to OK, Space: the choice is written and the test starts.
    for (int i = 0; i < 5; ++i) h.Key(plat::KeyTab);
    EXPECT_EQ(d->FocusControl()->GetId(), IDOK);
    h.Key(plat::KeySpace);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_NE(test::ReadFile(h.SettingsFile()).find("IncludeWaterAreas=0"), std::string::npos);
    h.ClickButton("end test");
    while (plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEnter);  // the score

    // Space on Cancel: nothing is written.
    const std::string before = test::ReadFile(h.SettingsFile());
    d = OpenSelection();
    ASSERT_NE(d, nullptr);
    h.Key(plat::KeySpace);
    h.Key(plat::KeyTab, true);
    EXPECT_EQ(d->FocusControl()->GetId(), IDCANCEL);
    h.Key(plat::KeySpace);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(test::ReadFile(h.SettingsFile()), before);
}

TEST_F(Keyboard, EnterPressesTheFocusedButtonWhichThenShowsAsTheDefault) {
    cSelectQuestionDialog* d = OpenSelection();
    ASSERT_NE(d, nullptr);
    auto* ok = static_cast<TButton*>(d->ChildWithId(IDOK));
    auto* cancel = static_cast<TButton*>(d->ChildWithId(IDCANCEL));
    // On a box, Enter is OK's, the default button's.
    EXPECT_TRUE(ok->ShowsAsDefault());
    EXPECT_FALSE(cancel->ShowsAsDefault());
    h.Key(plat::KeyTab, true);  // Cancel
    EXPECT_TRUE(cancel->ShowsAsDefault());
    EXPECT_FALSE(ok->ShowsAsDefault());
    // The default button's second black frame moves to Cancel.
    TRect c = cancel->GetWindowRect();
    TRect o = ok->GetWindowRect();
    EXPECT_EQ(h.Pixel(c.left + 1, c.top + c.Height() / 2), plat::RGB(0, 0, 0));
    EXPECT_NE(h.Pixel(o.left + 1, o.top + o.Height() / 2), plat::RGB(0, 0, 0));
    h.Key(plat::KeyEnter);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFile()));
    EXPECT_EQ(h.Frame()->CommandBar->StartButton->GetText(), "start test");
}

TEST_F(Keyboard, TheSliderKeysMoveTheCountWithinTheSameBoundsAsADrag) {
    cSelectQuestionDialog* d = OpenSelection();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 5; ++i) h.Key(plat::KeyTab);
    ASSERT_EQ(d->FocusControl(), d->CountSlider);
    EXPECT_EQ(ShowingFocus(d), (std::vector<int>{7309}));
    struct Step {
        int key;
        const char* label;
    };
    // A page is a tenth of 1 … 183, as a click beside the thumb.
    const Step steps[] = {
        {plat::KeyRight, "26"}, {plat::KeyLeft, "25"},     {plat::KeyUp, "24"},
        {plat::KeyDown, "25"},  {plat::KeyPageDown, "43"}, {plat::KeyPageUp, "25"},
        {plat::KeyEnd, "183"},  {plat::KeyRight, "183"},   {plat::KeyPageDown, "183"},
        {plat::KeyHome, "1"},   {plat::KeyLeft, "1"},      {plat::KeyPageUp, "1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        h.Key(s.key);
        EXPECT_EQ(Label(d), s.label);
        EXPECT_EQ(std::to_string(d->CountSlider->GetPosition()), s.label);
        EXPECT_EQ(std::to_string(d->Selection.TotalQuestionsRequested), s.label);
    }
    // With only the bodies of water checked, End reaches their 15 and no more.
    h.Key(plat::KeyEnd);
    for (TCheckBox* box : {d->CountriesBox, d->CapitalsBox, d->MonitaryUnitBox, d->LanguageBox})
        h.ClickChild(box, 5);
    EXPECT_EQ(Label(d), "15");
    h.Key(plat::KeyTab);  // from the language box, clicked last, past the money box
    h.Key(plat::KeyTab);
    ASSERT_EQ(d->FocusControl(), d->CountSlider);
    h.Key(plat::KeyHome);
    EXPECT_EQ(Label(d), "1");
    h.Key(plat::KeyEnd);
    EXPECT_EQ(Label(d), "15");
    h.Key(plat::KeyPageDown);
    EXPECT_EQ(Label(d), "15");
    h.Key(plat::KeyEnter);
    EXPECT_NE(test::ReadFile(h.SettingsFile()).find("TotalQuestionsRequested=15"),
              std::string::npos);
}

TEST_F(Keyboard, AClickGivesAControlTheFocusWithoutShowingIt) {
    cSelectQuestionDialog* d = OpenSelection();
    ASSERT_NE(d, nullptr);
    h.ClickChild(d->CapitalsBox, 5);
    EXPECT_EQ(d->CapitalsBox->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(d->FocusControl(), d->CapitalsBox);
    EXPECT_TRUE(ShowingFocus(d).empty());
    // The thumb: the slider has the focus, and the keys move it.
    TRect r = d->CountSlider->GetWindowRect();
    TRect t = d->CountSlider->ThumbRect();
    h.Click(r.left + (t.left + t.right) / 2, r.top + 5);
    EXPECT_EQ(d->FocusControl(), d->CountSlider);
    EXPECT_TRUE(ShowingFocus(d).empty());
    h.Key(plat::KeyRight);
    EXPECT_EQ(Label(d), "26");
    EXPECT_EQ(ShowingFocus(d), (std::vector<int>{7309}));
    // A click on a box after the keyboard was used: the rectangle follows the focus.
    h.ClickChild(d->CapitalsBox, 5);
    EXPECT_EQ(ShowingFocus(d), (std::vector<int>{7303}));
    h.Key(plat::KeySpace);
    EXPECT_EQ(d->CapitalsBox->GetCheck(), BF_UNCHECKED);
}

TEST_F(Keyboard, TheScoreDialogAndTheAboutBoxOpenOnTheirOkWhichSpacePresses) {
    h.ClickButton("score");
    auto* score = OpenDialog<cScoreDialog>();
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->TabOrder().size(), 1u);
    EXPECT_EQ(score->FocusControl(), score->ChildWithId(IDOK));
    h.Key(plat::KeyTab);  // only OK: it keeps the focus, and now shows it
    EXPECT_EQ(ShowingFocus(score), (std::vector<int>{IDOK}));
    h.Key(plat::KeySpace);
    EXPECT_EQ(OpenDialog<cScoreDialog>(), nullptr);

    h.ClickButton("about");
    auto* about = OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->FocusControl(), about->OkButton);
    EXPECT_TRUE(ShowingFocus(about).empty());
    h.Key(plat::KeyTab, true);
    EXPECT_EQ(ShowingFocus(about), (std::vector<int>{IDOK}));
    h.Key(plat::KeySpace);
    EXPECT_EQ(OpenDialog<cAboutDialog>(), nullptr);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
}
