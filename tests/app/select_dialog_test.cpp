// The choice of questions as a user meets it at the start of a test: the boxes and the number
// from the settings file, the number bounded by what the checked boxes offer, the slider, and
// what OK, Cancel and Escape leave in the file and in the test.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SelectQuestionDialog.h"
#include "framework/Controls.h"
#include "platform/core/WindowManager.h"
#include "questions/TarnwickTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"

namespace {

using test::OpenDialog;

using test::ReadFile;
using test::WriteFile;

bool SameRecord(const cTarnwickTest::SelectionRecord& a, const cTarnwickTest::SelectionRecord& b) {
    return a.IncludeCountries == b.IncludeCountries && a.IncludeWaterAreas == b.IncludeWaterAreas &&
           a.IncludeCapitals == b.IncludeCapitals &&
           a.IncludeMonitaryUnit == b.IncludeMonitaryUnit &&
           a.IncludeLanguage == b.IncludeLanguage && a.CountryQuestions == b.CountryQuestions &&
           a.WaterQuestions == b.WaterQuestions && a.CapitalQuestions == b.CapitalQuestions &&
           a.MonitaryUnitQuestions == b.MonitaryUnitQuestions &&
           a.LanguageQuestions == b.LanguageQuestions &&
           a.TotalQuestionsRequested == b.TotalQuestionsRequested;
}

std::string AllSeven(int countries, int water, int capitals, int largest, int money, int language,
                     int total) {
    return "[SessionInfo]\nIncludeCountries=" + std::to_string(countries) +
           "\nIncludeWaterAreas=" + std::to_string(water) +
           "\nIncludeCapitals=" + std::to_string(capitals) +
           "\nIncludeLargestCity=" + std::to_string(largest) +
           "\nIncludeMonitaryUnit=" + std::to_string(money) +
           "\nIncludeLanguage=" + std::to_string(language) +
           "\nTotalQuestionsRequested=" + std::to_string(total) + "\n";
}

}  // namespace

class SelectDialog : public ::testing::Test {
  protected:
    test::AppHarness h;
    cTarnwickTest* test = nullptr;

    void SetUp() override {
        h.StartAndSettle();
        test = static_cast<cTarnwickTest*>(h.Frame()->Test.get());
    }
    void TearDown() override {
        while (h.Running() && plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEscape);
        if (h.Running()) h.ClickButton("exit");
    }
    // The start button ("start test", or "Start Test" after a completed test) opens the
    // dialog on the settings file as it stands now.
    cSelectQuestionDialog* Open(const std::string& settings = "") {
        if (!settings.empty()) WriteFile(h.SettingsFile(), settings);
        h.ClickButton(h.Frame()->CommandBar->StartButton->GetText());
        return OpenDialog<cSelectQuestionDialog>();
    }
    void ClickBox(TCheckBox* box) { h.ClickChild(box, 5); }
    static std::string Label(cSelectQuestionDialog* d) { return d->CountLabel->GetText(); }
    static std::vector<int> Range(cSelectQuestionDialog* d) {
        int lo = 0, hi = 0;
        d->CountSlider->GetRange(lo, hi);
        return {lo, hi, d->CountSlider->GetPosition()};
    }
    // Screen x of the slider's thumb centre, and a y on the thumb.
    plat::Point Thumb(cSelectQuestionDialog* d) {
        TRect r = d->CountSlider->GetWindowRect();
        TRect t = d->CountSlider->ThumbRect();
        return {r.left + (t.left + t.right) / 2, r.top + 5};
    }
};

TEST_F(SelectDialog, WithoutASettingsFileEveryBoxIsCheckedAnd25Of183AreAsked) {
    cSelectQuestionDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title, "Select Which Questions To Include");
    for (TCheckBox* box :
         {d->CountriesBox, d->WaterBox, d->CapitalsBox, d->MonitaryUnitBox, d->LanguageBox})
        EXPECT_EQ(box->GetCheck(), BF_CHECKED);
    // Each box is the template's control of its id.
    EXPECT_EQ(d->ChildWithId(7301), d->CountriesBox);
    EXPECT_EQ(d->ChildWithId(7302), d->WaterBox);
    EXPECT_EQ(d->ChildWithId(7303), d->CapitalsBox);
    EXPECT_EQ(d->ChildWithId(7306), d->LanguageBox);
    EXPECT_EQ(d->ChildWithId(7307), d->MonitaryUnitBox);
    EXPECT_EQ(d->LanguageBox->Title, "Include Languages Spoken Questions");
    EXPECT_EQ(d->MonitaryUnitBox->Title, "Include Monetary Unit Questions");
    EXPECT_EQ(d->AvailableQuestions(), 183);
    EXPECT_EQ(Label(d), "25");
    EXPECT_EQ(Range(d), (std::vector<int>{1, 183, 25}));
    // Tick marks only at the two ends, no snapping.
    EXPECT_EQ(d->CountSlider->GetTicGap(), 183);
    EXPECT_FALSE(d->CountSlider->GetSnap());
    // The counts are the test's; nothing is written before OK.
    EXPECT_EQ(d->Selection.CountryQuestions, 42);
    EXPECT_EQ(d->Selection.WaterQuestions, 15);
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFile()));
    EXPECT_FALSE(h.Frame()->GetHandle()->IsEnabled());  // modal
}

// The slider keeps its fixed place in pixels; the template is laid out around it so that it
// stands in the lower panel between the count line and the two captions, and the whole dialog
// is on the screen.
TEST_F(SelectDialog, TheSliderStandsInTheBandTheTemplateLeavesForIt) {
    cSelectQuestionDialog* d = Open();
    ASSERT_NE(d, nullptr);
    TRect slider(d->CountSlider->GetHandle()->RelativeRect());
    EXPECT_EQ(slider, TRect(30, 245, 408, 269));
    TRect count(d->CountLabel->GetHandle()->RelativeRect());
    EXPECT_LE(count.bottom, slider.top);
    TRect panel = d->MapDialogRect(10, 81, 158, 40);
    EXPECT_TRUE(panel.left <= slider.left && slider.right <= panel.right &&
                slider.bottom <= panel.bottom);
    for (TWindow* c : d->Children()) {
        if (c->Title != "<- Less questions" && c->Title != "More questions ->") continue;
        TRect caption(c->GetHandle()->RelativeRect());
        EXPECT_GE(caption.top, slider.bottom) << c->Title;
    }
    TRect ok(d->ChildWithId(IDOK)->GetHandle()->RelativeRect());
    EXPECT_GE(ok.top, panel.bottom);
    TRect r = d->GetWindowRect();
    TRect screen = h.Frame()->GetClientRect();
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.right && r.bottom <= screen.bottom);
    // The thumb shows on the screen where the slider says: its black frame at its left edge.
    TRect sr = d->CountSlider->GetWindowRect();
    TRect thumb = d->CountSlider->ThumbRect();
    EXPECT_EQ(h.Pixel(sr.left + thumb.left, sr.top + thumb.top + 3), plat::RGB(0, 0, 0));
}

TEST_F(SelectDialog, ANumberAboveTheTotalShowsTheTotalAndOkStoresIt) {
    cSelectQuestionDialog* d = Open("[SessionInfo]\nTotalQuestionsRequested=500\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Label(d), "183");
    EXPECT_EQ(Range(d), (std::vector<int>{1, 183, 183}));
    h.ClickChild(d->ChildWithId(IDOK));
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", -1), 183);
    EXPECT_EQ(test->Selection.TotalQuestionsRequested, 183);
}

TEST_F(SelectDialog, UncheckingBoxesLowersTheNumberOnlyWhenTheTotalFallsBelowIt) {
    cSelectQuestionDialog* d = Open();
    ASSERT_NE(d, nullptr);
    struct Step {
        TCheckBox* box;
        int total;
        const char* label;
    };
    for (Step s : {Step{d->CountriesBox, 141, "25"}, Step{d->CapitalsBox, 99, "25"},
                   Step{d->MonitaryUnitBox, 57, "25"}, Step{d->LanguageBox, 15, "15"}}) {
        SCOPED_TRACE(s.total);
        ClickBox(s.box);
        EXPECT_EQ(s.box->GetCheck(), BF_UNCHECKED);
        EXPECT_EQ(d->AvailableQuestions(), s.total);
        EXPECT_EQ(Label(d), s.label);
        EXPECT_EQ(Range(d)[1], s.total);
    }
    EXPECT_EQ(Range(d), (std::vector<int>{1, 15, 15}));
    // Checking a box again raises the total, never the number.
    ClickBox(d->CountriesBox);
    EXPECT_EQ(Label(d), "15");
    EXPECT_EQ(Range(d), (std::vector<int>{1, 57, 15}));
    // The space key clicks the focused box, the one clicked last, as the mouse does.
    ASSERT_TRUE(d->CountriesBox->HasFocus());
    h.Key(plat::KeySpace);
    EXPECT_EQ(d->CountriesBox->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(Range(d)[1], 15);
    h.Key(plat::KeyEnter);
    EXPECT_EQ(ReadFile(h.SettingsFile()), AllSeven(0, 1, 0, 1, 0, 0, 15));
    EXPECT_TRUE(test->Selection.IncludeWaterAreas);
    EXPECT_FALSE(test->Selection.IncludeCountries);
    EXPECT_EQ(test->Selection.TotalQuestionsRequested, 15);
    EXPECT_EQ(test->Selection.CountryQuestions, 42);  // the counts stay the test's
}

TEST_F(SelectDialog, WithEveryBoxUncheckedTheNumberStaysZeroUntilTheSliderMoves) {
    cSelectQuestionDialog* d = Open();
    ASSERT_NE(d, nullptr);
    for (TCheckBox* box :
         {d->CountriesBox, d->WaterBox, d->CapitalsBox, d->MonitaryUnitBox, d->LanguageBox})
        ClickBox(box);
    EXPECT_EQ(d->AvailableQuestions(), 0);
    EXPECT_EQ(Label(d), "0");
    ClickBox(d->WaterBox);
    EXPECT_EQ(Label(d), "0");
    EXPECT_EQ(d->Selection.TotalQuestionsRequested, 0);
    int lo = 0, hi = 0;
    d->CountSlider->GetRange(lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 15);
    // A key on the slider moves it, and the number follows: Tab goes there from the water box,
    // the one clicked last, past the language and money boxes.
    for (int i = 0; i < 4; ++i) h.Key(plat::KeyTab);
    ASSERT_TRUE(d->CountSlider->HasFocus());
    h.Key(plat::KeyEnd);
    EXPECT_EQ(Label(d), "15");
    h.Key(plat::KeyLeft);
    EXPECT_EQ(Label(d), "14");
    EXPECT_EQ(d->Selection.TotalQuestionsRequested, 14);
}

TEST_F(SelectDialog, NoCategoryCheckedIsStillAcceptedAndStoresZero) {
    cSelectQuestionDialog* d = Open(AllSeven(0, 0, 0, 1, 0, 0, 25));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Label(d), "0");
    h.Key(plat::KeyEnter);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(ReadFile(h.SettingsFile()), AllSeven(0, 0, 0, 1, 0, 0, 0));
}

TEST_F(SelectDialog, TheLabelFollowsTheThumbAtEveryStepOfADrag) {
    cSelectQuestionDialog* d = Open();
    ASSERT_NE(d, nullptr);
    plat::Point p = Thumb(d);
    h.Move(p.x, p.y);
    h.Press(p.x, p.y);
    std::vector<int> seen;
    for (int dx : {7, 30, 61, 140, 90, 12}) {
        h.Move(p.x + dx, p.y);
        int pos = d->CountSlider->GetPosition();
        seen.push_back(pos);
        EXPECT_EQ(Label(d), std::to_string(pos)) << dx;
        EXPECT_EQ(d->Selection.TotalQuestionsRequested, pos);
    }
    // It went up and came back: each step was seen, not only the last.
    EXPECT_GT(seen[3], seen[2]);
    EXPECT_LT(seen[5], seen[4]);
    EXPECT_GT(seen[5], 25);
    h.Move(p.x - 400, p.y);  // beyond the left end
    EXPECT_EQ(Label(d), "1");
    h.Release(p.x + 61, p.y);
    int end = d->CountSlider->GetPosition();
    EXPECT_EQ(Label(d), std::to_string(end));
    // Drawn where it stands now: the thumb's frame moved with it.
    TRect sr = d->CountSlider->GetWindowRect();
    TRect thumb = d->CountSlider->ThumbRect();
    EXPECT_EQ(h.Pixel(sr.left + thumb.left, sr.top + thumb.top + 3), plat::RGB(0, 0, 0));
    // What the label shows is what OK stores.
    h.ClickChild(d->ChildWithId(IDOK));
    EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", -1), end);
}

TEST_F(SelectDialog, OkWritesAllSevenKeysInOrderKeepingTheLargestCityValueAsRead) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        const char* label;
    };
    const Case cases[] = {
        {"no file", "", AllSeven(1, 1, 1, 1, 1, 1, 25), "25"},
        {"flags of 7", AllSeven(7, 1, 1, 7, 1, 1, 30), AllSeven(1, 1, 1, 7, 1, 1, 30), "30"},
        {"letters for the number", "[SessionInfo]\nTotalQuestionsRequested=abc\n", "", "0"},
        {"other keys and sections",
         "[Other]\nIncludeCountries=0\n[SessionInfo]\nColour=red\nIncludeLanguage=0\n",
         "[Other]\nIncludeCountries=0\n[SessionInfo]\nColour=red\nIncludeLanguage="
         "0\nIncludeCountries=1\n"
         "IncludeWaterAreas=1\nIncludeCapitals=1\nIncludeLargestCity=1\nIncludeMonitaryUnit=1\n"
         "TotalQuestionsRequested=25\n",
         "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(h.SettingsFile());
        cSelectQuestionDialog* d = Open(c.before);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Label(d), c.label);
        h.ClickChild(d->ChildWithId(IDOK));
        ASSERT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
        if (!c.after.empty()) {
            EXPECT_EQ(ReadFile(h.SettingsFile()), c.after);
        }
        if (std::string(c.name) == "letters for the number") {
            EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", -1), 0);
            EXPECT_EQ(SettingsProfile.GetInt("IncludeLargestCity", -1), 1);
        }
        // A test now runs, or has completed at once and shows its score: end it, close the score.
        if (plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEnter);
        if (!h.Frame()->ReadyToStart) {
            h.ClickButton("end test");
            h.Key(plat::KeyEnter);
        }
        ASSERT_EQ(plat::TheWindowManager().ModalDepth(), 0);
    }
}

// One OK is one replacement of the file: the folder sees the file renamed into place once,
// holding all seven keys. With the file nowhere (no configuration folder) OK still starts the
// test with the choice made and writes nothing.
TEST_F(SelectDialog, OneOkReplacesTheFileOnceWithAllSevenKeys) {
    cSelectQuestionDialog* d = Open(AllSeven(1, 1, 1, 7, 1, 1, 30));
    ASSERT_NE(d, nullptr);
    ClickBox(d->WaterBox);
#ifdef __linux__
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Both halves of a rename, so that the kernel does not fold repeated renames into one event.
    ASSERT_GE(::inotify_add_watch(watch, h.SettingsFile().parent_path().c_str(),
                                  IN_MOVED_FROM | IN_MOVED_TO),
              0);
#endif
    h.ClickChild(d->ChildWithId(IDOK));
    ASSERT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
#ifdef __linux__
    int replacements = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (const char* at = events; at < events + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            replacements +=
                (e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == "Tarnwick.ini";
            at += sizeof(inotify_event) + e->len;
        }
    ::close(watch);
    EXPECT_EQ(replacements, 1);
#endif
    EXPECT_EQ(ReadFile(h.SettingsFile()), AllSeven(1, 0, 1, 7, 1, 1, 30));
    EXPECT_FALSE(test->Selection.IncludeWaterAreas);
}

TEST_F(SelectDialog, WithTheFileNowhereOkStartsTheTestAndWritesNothing) {
    SettingsProfile.SetFileName("");
    cSelectQuestionDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Label(d), "25");
    ClickBox(d->CapitalsBox);
    h.ClickChild(d->ChildWithId(IDOK));
    ASSERT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_FALSE(test->Selection.IncludeCapitals);
    EXPECT_EQ(test->Running, 1);
    EXPECT_TRUE(std::filesystem::is_empty(h.SettingsFile().parent_path()));
}

TEST_F(SelectDialog, CancelAndEscapeLeaveTheFileAndTheTestAsTheyWere) {
    const std::string before =
        "; mine\r\n[SessionInfo]\r\nIncludeCountries = 7\r\nTotalQuestionsRequested=40\r\n";
    for (const char* how : {"cancel", "escape"}) {
        SCOPED_TRACE(how);
        WriteFile(h.SettingsFile(), before);
        cTarnwickTest::SelectionRecord record = test->Selection;
        cSelectQuestionDialog* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Label(d), "40");
        ClickBox(d->WaterBox);
        plat::Point p = Thumb(d);
        h.Press(p.x, p.y);
        h.Move(p.x + 50, p.y);
        h.Release(p.x + 50, p.y);
        EXPECT_NE(Label(d), "40");
        if (std::string(how) == "cancel")
            h.ClickChild(d->ChildWithId(IDCANCEL));
        else
            h.Key(plat::KeyEscape);
        EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
        EXPECT_EQ(ReadFile(h.SettingsFile()), before);
        EXPECT_TRUE(SameRecord(test->Selection, record));
        EXPECT_EQ(test->Running, 0);
        EXPECT_EQ(h.Frame()->CommandBar->StartButton->GetText(), "start test");
        EXPECT_TRUE(h.Frame()->GetHandle()->IsEnabled());
    }
}

// The file is read at every opening: a change made while the program runs shows next time.
TEST_F(SelectDialog, TheFileIsReadAgainAtEveryStart) {
    cSelectQuestionDialog* d = Open(AllSeven(1, 1, 1, 1, 1, 1, 12));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Label(d), "12");
    h.Key(plat::KeyEscape);
    d = Open(AllSeven(0, 1, 0, 1, 1, 0, 70));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CountriesBox->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(d->WaterBox->GetCheck(), BF_CHECKED);
    EXPECT_EQ(d->MonitaryUnitBox->GetCheck(), BF_CHECKED);
    EXPECT_EQ(d->LanguageBox->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(Label(d), "57");
    h.Key(plat::KeyEscape);
}
