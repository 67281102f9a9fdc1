// The colour-safe highlight as a teacher sets it up and a pupil sees it: the key ColourSafe in
// the section [Display] of Tarnwick.ini, read like the file's other keys and never written;
// with it the country under the pointer and the flashing right answer light yellow, without it
// red as always.
#include <gtest/gtest.h>

#include <string>

#include "app/DisplaySettings.h"
#include "app/MainWindow.h"
#include "app/SelectQuestionDialog.h"
#include "engine/Test.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "platform/core/WindowManager.h"
#include "questions/LocateQuestions.h"
#include "questions/TarnwickTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"

namespace {

const plat::COLORREF kRed = plat::RGB(255, 0, 0);
const plat::COLORREF kYellow = plat::RGB(255, 255, 0);

// Only the bodies of water, two questions.
const std::string kWaterTest =
    "[SessionInfo]\nIncludeCountries=0\nIncludeWaterAreas=1\nIncludeCapitals=0\n"
    "IncludeLargestCity=1\nIncludeMonitaryUnit=0\nIncludeLanguage=0\n"
    "TotalQuestionsRequested=2\n";

}  // namespace

class ColourSafe : public ::testing::Test {
  protected:
    test::AppHarness h;
    int top = 0;

    void TearDown() override {
        while (h.Running() && plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEnter);
        if (h.Running()) h.ClickButton("exit");
    }
    void StartWith(const std::string& settings) {
        test::WriteFile(h.SettingsFile(), settings);
        h.StartAndSettle();
        top = cTest::Display->GetWindowRect().top;
    }
    // The colour Austria shows with the pointer on it.
    plat::COLORREF Hovered() {
        for (cProvinceArea* p : *cTest::ProvinceAreas)
            if (p->GetName() == "Austria") {
                h.Move(p->Spans[0].left, top + p->Spans[0].top);
                EXPECT_EQ(h.StatusText().rfind("Austria", 0), 0u);
                return h.Pixel(p->Spans[0].left, top + p->Spans[0].top);
            }
        ADD_FAILURE() << "no Austria";
        return 0;
    }
    plat::Point In(cWaterArea* a) const { return {a->Spans[0].left, top + a->Spans[0].top}; }
};

TEST_F(ColourSafe, TheKeyIsReadAsTheFilesOtherKeysAre) {
    struct Case {
        const char* file;  // null: no file
        bool on;
    };
    const Case cases[] = {
        {nullptr, false},
        {"[Display]\nColourSafe=1\n", true},
        {"[display]\r\n  coloursafe = 1\r\n", true},  // names without case, blanks, CRLF
        {"[Display]\nColourSafe=2\n", true},          // any number but 0
        {"[Display]\nColourSafe=1 ; for Tom\n", true},
        {"[Display]\nColourSafe=0\n", false},
        {"[Display]\nColourSafe=yes\n", false},  // no leading digit reads as 0
        {"[Display]\nColourSafe=\n", false},
        {"[SessionInfo]\nColourSafe=1\n", false},  // another section's key
        {"[Display]\nColorSafe=1\n", false},       // spelt otherwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(h.SettingsFile());
        if (c.file) test::WriteFile(h.SettingsFile(), c.file);
        EXPECT_EQ(ReadDisplaySettings().ColourSafe, c.on);
        EXPECT_EQ(std::filesystem::exists(h.SettingsFile()), c.file != nullptr);  // read only
        if (c.file) {
            EXPECT_EQ(test::ReadFile(h.SettingsFile()), c.file);
        }
    }
}

TEST_F(ColourSafe, WithoutTheKeyTheCountryUnderThePointerIsRedAsAlways) {
    StartWith("[Display]\nColourSafe=0\n");
    EXPECT_EQ(Hovered(), kRed);
}

TEST_F(ColourSafe, WithTheKeyTheMapAndTheFlashingRightAnswerLightYellowAndTheFileIsKept) {
    const std::string file = "; the teacher's\r\n[Display]\r\nColourSafe=1\r\n\r\n" + kWaterTest;
    StartWith(file);
    EXPECT_EQ(Hovered(), kYellow);
    EXPECT_EQ(test::ReadFile(h.SettingsFile()), file);  // starting wrote nothing

    // A test: a wrong answer, and the right one flashes yellow five times on its blue.
    h.ClickButton("start test");
    ASSERT_EQ(plat::TheWindowManager().ModalDepth(), 1);
    h.Key(plat::KeyEnter);
    auto* test = static_cast<cTarnwickTest*>(h.Frame()->Test.get());
    auto* q = dynamic_cast<cLocateWaterQuestion*>(test->CurrentQuestion);
    ASSERT_NE(q, nullptr);
    cWaterArea* wrong = nullptr;
    for (cWaterArea* w : *cTest::WaterAreas) {
        plat::Point p = In(w);
        if (w != q->Water &&
            !q->Water->HitTest(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y - top))) {
            wrong = w;
            break;
        }
    }
    ASSERT_NE(wrong, nullptr);
    h.Advance(2000);
    plat::Point target = In(q->Water);
    h.Click(In(wrong).x, In(wrong).y);
    int yellow = 0, blue = 0;
    for (int step = 1; step <= 11; ++step) {
        plat::COLORREF c = h.Pixel(target.x, target.y);
        yellow += c == kYellow;
        blue += c == plat::RGB(0, 0, 255);
        EXPECT_NE(c, kRed) << step;
        h.Advance(400);
    }
    EXPECT_EQ(yellow, 5);
    EXPECT_EQ(blue, 6);

    // OK in the choice of questions wrote its seven keys; the teacher's lines are as they were.
    std::string after = test::ReadFile(h.SettingsFile());
    EXPECT_EQ(after.rfind("; the teacher's\r\n[Display]\r\nColourSafe=1\r\n\r\n[SessionInfo]", 0),
              0u);
}
