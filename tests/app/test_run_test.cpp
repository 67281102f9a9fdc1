// A whole test taken through the start button as a user takes it: the choice of questions,
// each question typed out and answered on the map, the mark, the sound, the pause, the next
// question; completing, stopping, cancelling, and the score dialog at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "engine/Test.h"
#include "engine/Tutor.h"
#include "framework/Controls.h"
#include "geo/CityArea.h"
#include "geo/LabelArea.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "platform/core/WindowManager.h"
#include "platform/sound/SoundService.h"
#include "questions/FactQuestions.h"
#include "questions/LocateQuestions.h"
#include "questions/TarnwickTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Picture.h"

namespace {

using test::OpenDialog;

// The settings of a test of `count` questions of the one category whose key is given.
std::string Only(const std::string& key, int count) {
    std::string s = "[SessionInfo]\nIncludeLargestCity=1\n";
    for (const char* k : {"IncludeCountries", "IncludeWaterAreas", "IncludeCapitals",
                          "IncludeMonitaryUnit", "IncludeLanguage"})
        s += std::string(k) + "=" + (key == k ? "1" : "0") + "\n";
    return s + "TotalQuestionsRequested=" + std::to_string(count) + "\n";
}

// The settings of a test of `count` body-of-water questions only.
std::string WaterOnly(int count) {
    return Only("IncludeWaterAreas", count);
}

// How many pixels differ between two pictures of the screen.
long Differing(const plat::Surface& a, const plat::Surface& b) {
    long n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

}  // namespace

class TestRun : public ::testing::Test {
  protected:
    std::optional<test::AppHarness> h;
    cTarnwickTest* test = nullptr;
    int top = 0;

    void SetUp() override { Begin(); }
    void TearDown() override {
        while (h->Running() && plat::TheWindowManager().ModalDepth() > 0) h->Key(plat::KeyEnter);
        if (h->Running()) h->ClickButton("exit");
        h.reset();  // the version set for the run goes with its sound service
    }
    // A fresh program; `version` is the multimedia version its sound service reports.
    void Begin(std::optional<uint16_t> version = std::nullopt) {
        if (h) TearDown();
        h.emplace();
        if (version) plat::SetMmsystemVersionForTest(*version);
        h->StartAndSettle();
        test = static_cast<cTarnwickTest*>(h->Frame()->Test.get());
        top = cTest::Display->GetWindowRect().top;
    }
    // The start button and OK in the choice of questions, on these settings.
    void Start(const std::string& settings) {
        std::ofstream(h->SettingsFile(), std::ios::binary) << settings;
        h->ClickButton(StartText());
        ASSERT_NE(OpenDialog<cSelectQuestionDialog>(), nullptr);
        h->Key(plat::KeyEnter);
        h->Backend().ClearSoundLog();
    }
    std::string StartText() const { return h->Frame()->CommandBar->StartButton->GetText(); }
    cLocateWaterQuestion* Asked() const {
        return dynamic_cast<cLocateWaterQuestion*>(test->CurrentQuestion);
    }
    // A screen point inside a body of water: the first pixel of its first span.
    plat::Point In(cWaterArea* a) const { return {a->Spans[0].left, top + a->Spans[0].top}; }
    // A body of water other than `a`, whose point hits only itself.
    cWaterArea* Other(cWaterArea* a) const {
        for (cWaterArea* w : *cTest::WaterAreas) {
            plat::Point p = In(w);
            if (w != a && !a->HitTest(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y - top)))
                return w;
        }
        return nullptr;
    }
    void ClickIn(cWaterArea* a) { h->Click(In(a).x, In(a).y); }
    // A click on the first pixel of the named country's first span.
    void ClickCountry(const std::string& name) {
        if (cProvinceArea* p = test::Named(*cTest::ProvinceAreas, name))
            return h->Click(p->Spans[0].left, top + p->Spans[0].top);
        ADD_FAILURE() << "no country " << name;
    }
    // When the sound or beep of this label last started, if it did.
    std::optional<uint32_t> Played(const std::string& label) {
        std::optional<uint32_t> at;
        for (const auto& e : h->Backend().SoundLog())
            if (e.kind == plat::SoundLogEntry::Play && e.label == label) at = e.time;
        return at;
    }
    int Count(const std::string& label) {
        int n = 0;
        for (const auto& e : h->Backend().SoundLog())
            n += e.kind == plat::SoundLogEntry::Play && e.label == label;
        return n;
    }
    // True when the mark stands centred on the display, pixel for pixel.
    bool MarkShows(const TBitmap& mark) const {
        plat::Surface screen = h->Screen();
        const plat::Surface& m = mark.Surface();
        int x0 = (640 - m.Width()) / 2, y0 = top + (440 - m.Height()) / 2;
        for (int y = 0; y < m.Height(); y += 3)
            for (int x = 0; x < m.Width(); x += 3)
                if (screen.Pixel(x0 + x, y0 + y) != m.Pixel(x, y)) return false;
        return true;
    }
    // Answers the current question right and lets its pause run out.
    void AnswerRight() {
        ClickIn(Asked()->Water);
        h->Advance(1000);
    }
    // A test of bodies of water answered wrong, ended `flashing` ms into the flashing of the
    // right answer, and the score closed.
    void EndDuringTheFlashing(uint32_t flashing) {
        Start(WaterOnly(5));
        h->Advance(2000);
        ClickIn(Other(Asked()->Water));
        h->Advance(flashing);
        h->ClickButton("end test");
        h->Key(plat::KeyEnter);
    }
};

TEST_F(TestRun, ThreeQuestionsAreAskedAnsweredAndScoredOneAfterTheOther) {
    Start(WaterOnly(3));
    EXPECT_EQ(StartText(), "end test");
    EXPECT_EQ(test->Running, 1);
    std::set<cQuestion*> asked;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        cLocateWaterQuestion* q = Asked();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->Category, "3");
        EXPECT_TRUE(asked.insert(q).second);  // a new question each time
        EXPECT_EQ(test->AskedCount, i);
        // Typed out at 20 ms a character.
        const std::string prompt = "Locate the " + q->Water->GetName();
        h->Advance(20);
        EXPECT_EQ(h->StatusText(), prompt.substr(0, 1));
        h->Advance(20 * static_cast<uint32_t>(prompt.size()));
        EXPECT_EQ(h->StatusText(), prompt);
        // The right answer: the mark, the sound played through before the program goes on.
        uint32_t clicked = h->Now();
        ClickIn(q->Water);
        EXPECT_EQ(q->State, cQuestion::eState::Right);
        EXPECT_TRUE(MarkShows(*cTest::CorrectAnswerBitmap));
        ASSERT_TRUE(Played("SOUND_CORRECT").has_value());
        EXPECT_EQ(*Played("SOUND_CORRECT"), clicked);
        uint32_t soundEnd = h->Now();
        EXPECT_GT(soundEnd, clicked);  // the program was held up by the sound
        // The pause: 1000 ms after the sound, then the next question (or the end).
        h->Advance(999 - (h->Now() - soundEnd));
        EXPECT_EQ(test->CurrentQuestion, q);
        EXPECT_TRUE(MarkShows(*cTest::CorrectAnswerBitmap));
        h->Advance(1);
        if (i < 3) {
            EXPECT_NE(test->CurrentQuestion, q);
            EXPECT_FALSE(MarkShows(*cTest::CorrectAnswerBitmap));  // the next question repaints
        }
    }
    // Completed: the status, the button, the score dialog with the counts.
    EXPECT_EQ(test->Running, 0);
    EXPECT_EQ(h->StatusText(), "Test Completed");
    EXPECT_EQ(StartText(), "Start Test");
    auto* score = OpenDialog<cScoreDialog>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(test::StaticText(score, 7402), "3");
    EXPECT_EQ(test::StaticText(score, 7412), "0");
    EXPECT_EQ(test::StaticText(score, 7432), "100");
    EXPECT_EQ(test::StaticText(score, 7408), "3");
    EXPECT_EQ(test::StaticText(score, 7431), "NA");
    h->Key(plat::KeyEnter);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
    // The map is in browse mode again.
    EXPECT_EQ(h->Frame()->TestDisplay->MouseMoveHook.Receiver,
              static_cast<TEventHandler*>(test->Tutor.get()));
    EXPECT_TRUE(h->Frame()->ReadyToStart);
}

TEST_F(TestRun, AWrongAnswerFlashesTheRightOneFiveTimesThenReportsAfter4400Ms) {
    Start(WaterOnly(2));
    cLocateWaterQuestion* q = Asked();
    ASSERT_NE(q, nullptr);
    cWaterArea* wrong = Other(q->Water);
    ASSERT_NE(wrong, nullptr);
    h->Advance(2000);
    plat::Point target = In(q->Water);
    uint32_t clicked = h->Now();
    ClickIn(wrong);
    EXPECT_EQ(q->State, cQuestion::eState::Wrong);
    // Eleven steps 400 ms apart; the right one is lit at every second one.
    int lit = 0;
    for (int step = 1; step <= 11; ++step) {
        lit += h->Pixel(target.x, target.y) == plat::RGB(255, 0, 0);
        EXPECT_FALSE(Played("SOUND_WRONG").has_value()) << step;
        h->Advance(400);
    }
    EXPECT_EQ(lit, 5);
    // ... and the twelfth, 4.4 s after the click, reports: the mark and the wrong sound.
    ASSERT_TRUE(Played("SOUND_WRONG").has_value());
    EXPECT_EQ(*Played("SOUND_WRONG") - clicked, 4400u);
    EXPECT_TRUE(MarkShows(*cTest::WrongAnswerBitmap));
    h->Advance(1000);
    EXPECT_NE(test->CurrentQuestion, q);
    EXPECT_EQ(test->AskedCount, 2);
    AnswerRight();
    auto* score = OpenDialog<cScoreDialog>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(test::StaticText(score, 7402), "1");
    EXPECT_EQ(test::StaticText(score, 7412), "1");
    EXPECT_EQ(test::StaticText(score, 7432), "50");
}

TEST_F(TestRun, EndTestStopsTheRunAndShowsTheScoreOfWhatWasAnswered) {
    Start(WaterOnly(5));
    AnswerRight();
    cLocateWaterQuestion* unanswered = Asked();
    ASSERT_NE(unanswered, nullptr);
    h->Advance(2000);
    h->ClickButton("end test");
    EXPECT_EQ(StartText(), "start test");
    EXPECT_EQ(test->Running, 0);
    EXPECT_EQ(h->StatusText(), "Test Stopped");
    auto* score = OpenDialog<cScoreDialog>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(test::StaticText(score, 7402), "1");  // the question being asked counts nowhere
    EXPECT_EQ(test::StaticText(score, 7412), "0");
    EXPECT_EQ(unanswered->State, cQuestion::eState::NotAsked);
    h->Key(plat::KeyEnter);
    // A click on the map now is browsing, not an answer.
    ClickIn(unanswered->Water);
    EXPECT_EQ(unanswered->State, cQuestion::eState::NotAsked);
    EXPECT_EQ(h->Frame()->TestDisplay->LeftButtonHook.Receiver,
              static_cast<TEventHandler*>(test->Tutor.get()));
}

TEST_F(TestRun, StoppingDuringThePauseAsksNothingMore) {
    Start(WaterOnly(5));
    h->Advance(2000);  // the prompt typed out: a typing still running would overwrite the status
    cLocateWaterQuestion* q = Asked();
    ClickIn(q->Water);
    h->ClickButton("end test");
    EXPECT_EQ(h->StatusText(), "Test Stopped");
    ASSERT_NE(OpenDialog<cScoreDialog>(), nullptr);
    h->Key(plat::KeyEnter);
    h->Advance(3000);
    EXPECT_EQ(test->CurrentQuestion, q);  // nothing more was asked
    EXPECT_EQ(test->AskedCount, 1);
    EXPECT_EQ(h->StatusText(), "Test Stopped");
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
}

// A test of nothing completes inside the start command, also the program's very first test:
// the button then reads as after any completed test, and the next press starts again.
TEST_F(TestRun, ATestOfNoQuestionsCompletesAtOnceAndTheButtonOffersTheNextTest) {
    struct Case {
        const char* why;
        std::string settings;
    };
    const Case cases[] = {
        {"a count of 0", WaterOnly(0)},
        {"a count below 0", WaterOnly(-3)},
        {"every category unchecked", Only("none", 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Begin();
        std::ofstream(h->SettingsFile(), std::ios::binary) << c.settings;
        h->ClickButton("start test");
        h->Key(plat::KeyEnter);
        EXPECT_EQ(h->StatusText(), "Test Completed");
        auto* score = OpenDialog<cScoreDialog>();
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(test::StaticText(score, 7438), "NA");
        for (auto& q : test->Questions) EXPECT_EQ(q->State, cQuestion::eState::NotAsked);
        h->Key(plat::KeyEnter);
        EXPECT_EQ(StartText(), "Start Test");
        EXPECT_TRUE(h->Frame()->ReadyToStart);
        EXPECT_EQ(test->Running, 0);
        // The next press asks for the choice of a new test, as after any completed one.
        h->ClickButton("Start Test");
        EXPECT_NE(OpenDialog<cSelectQuestionDialog>(), nullptr);
        h->Key(plat::KeyEscape);
        EXPECT_EQ(StartText(), "Start Test");
    }
}

// From a country straight up to the start button: behind the choice of questions the country
// is drawn as the map has it, not lit, and the bar names it no more.
TEST_F(TestRun, BehindTheChoiceOfQuestionsNothingStaysLit) {
    cProvinceArea* iceland = nullptr;
    for (cProvinceArea* p : *cTest::ProvinceAreas)
        if (p->GetName() == "Iceland") iceland = p;
    ASSERT_NE(iceland, nullptr);
    const cLine& span = iceland->Spans[iceland->Spans.size() / 2];
    const plat::Point at{(span.left + span.right) / 2, top + span.top};
    h->Move(at.x, at.y);
    ASSERT_EQ(h->Pixel(at.x, at.y), plat::RGB(255, 0, 0));
    ASSERT_EQ(h->StatusText(), "Iceland - Click left button for details");
    h->ClickButton(StartText());
    ASSERT_NE(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(h->Pixel(at.x, at.y), plat::RGB(0, 128, 0));
    EXPECT_EQ(h->StatusText(), "");
}

TEST_F(TestRun, CancellingTheChoiceChangesNothing) {
    Start(WaterOnly(1));
    AnswerRight();
    ASSERT_NE(OpenDialog<cScoreDialog>(), nullptr);
    // On its way to the start button the pointer leaves the map while the score shows, so
    // that no area under it is lit and named in place of the test's last text.
    const TRect bar = h->Frame()->CommandBar->GetWindowRect();
    h->Move(bar.left + 2, bar.top + 2);
    h->Key(plat::KeyEnter);
    ASSERT_EQ(StartText(), "Start Test");
    std::vector<cQuestion::eState> states;
    for (auto& q : test->Questions) states.push_back(q->State);
    cTarnwickTest::SelectionRecord before = test->Selection;
    h->ClickButton("Start Test");
    ASSERT_NE(OpenDialog<cSelectQuestionDialog>(), nullptr);
    h->Key(plat::KeyEscape);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(StartText(), "Start Test");
    EXPECT_EQ(test->Running, 0);
    std::vector<cQuestion::eState> after;
    for (auto& q : test->Questions) after.push_back(q->State);
    EXPECT_EQ(after, states);  // the last test's score stays
    EXPECT_EQ(test->Selection.TotalQuestionsRequested, before.TotalQuestionsRequested);
    EXPECT_EQ(test->Selection.IncludeCountries, before.IncludeCountries);
    EXPECT_EQ(h->StatusText(), "Test Completed");
}

TEST_F(TestRun, ASecondTestStartsFromNothingAnswered) {
    Start(WaterOnly(1));
    AnswerRight();
    h->Key(plat::KeyEnter);  // the score
    Start(WaterOnly(2));
    int answered = 0;
    for (auto& q : test->Questions) answered += q->State != cQuestion::eState::NotAsked;
    EXPECT_EQ(answered, 0);
    h->ClickButton("end test");
    EXPECT_EQ(test::StaticText(OpenDialog<cScoreDialog>(), 7408), "0");
}

TEST_F(TestRun, WithoutSoundRightAnswersBeepType0AndWrongOnes16AndThePauseStaysASecond) {
    Begin(uint16_t{0});
    ASSERT_FALSE(cTest::AnswerSoundsOn);
    Start(WaterOnly(2));
    cLocateWaterQuestion* first = Asked();
    uint32_t clicked = h->Now();
    ClickIn(first->Water);
    ASSERT_TRUE(Played("beep 0").has_value());
    EXPECT_EQ(*Played("beep 0"), clicked);
    EXPECT_TRUE(MarkShows(*cTest::CorrectAnswerBitmap));
    EXPECT_EQ(Count("SOUND_CORRECT"), 0);
    h->Advance(clicked + 999 - h->Now());
    EXPECT_EQ(test->CurrentQuestion, first);
    h->Advance(1);
    cLocateWaterQuestion* second = Asked();
    ASSERT_NE(second, first);
    // Wrong: the flashing is silent, then the critical-stop beep.
    clicked = h->Now();
    ClickIn(Other(second->Water));
    h->Advance(4400);
    ASSERT_TRUE(Played("beep 16").has_value());
    EXPECT_EQ(*Played("beep 16"), clicked + 4400);
    EXPECT_TRUE(MarkShows(*cTest::WrongAnswerBitmap));
    EXPECT_EQ(Count("SOUND_WRONG") + Count("SOUND_CLICK"), 0);
    h->Advance(999);
    EXPECT_EQ(test->Running, 1);
    h->Advance(1);
    EXPECT_EQ(h->StatusText(), "Test Completed");
    EXPECT_NE(OpenDialog<cScoreDialog>(), nullptr);
}

// The prompt being typed out when the test ends does not write itself over "Test Stopped".
TEST_F(TestRun, EndingATestWhileItsPromptIsTypedOutKeepsTestStopped) {
    Start(WaterOnly(5));
    h->Advance(40);  // two characters typed
    h->ClickButton("end test");
    auto* score = OpenDialog<cScoreDialog>();
    ASSERT_NE(score, nullptr);
    h->Advance(2000);
    EXPECT_EQ(h->StatusText(), "Test Stopped");
    h->Key(plat::KeyEnter);
}

// --- A test stopped in the middle of its feedback, and the next one started at once ---

// The old area does not go on flashing over the new test's first question, and its verdict
// never arrives there: the new question stays asked and unanswered.
TEST_F(TestRun, ATestEndedDuringTheFlashingLeavesNothingOfItInTheNextTest) {
    EndDuringTheFlashing(800);  // two flashes in
    auto* old = dynamic_cast<cLocateWaterQuestion*>(test->CurrentQuestion);
    ASSERT_NE(old, nullptr);
    Start(WaterOnly(5));
    cLocateWaterQuestion* first = Asked();
    ASSERT_NE(first, nullptr);
    plat::Point oldArea = In(old->Water);
    for (int step = 0; step < 30; ++step) {
        h->Advance(200);
        ASSERT_NE(h->Pixel(oldArea.x, oldArea.y), plat::RGB(255, 0, 0)) << step;
    }
    EXPECT_EQ(Count("SOUND_CLICK"), 0);
    EXPECT_FALSE(Played("SOUND_WRONG").has_value());
    EXPECT_FALSE(MarkShows(*cTest::WrongAnswerBitmap));
    EXPECT_EQ(test->CurrentQuestion, first);
    EXPECT_EQ(first->State, cQuestion::eState::NotAsked);
    EXPECT_EQ(test->AskedCount, 1);
}

// Before, the old flashing kept its step count when the new test's answer took the timer, and
// every later wrong answer of its kind waited for ever.
TEST_F(TestRun,
       AWrongAnswerInTheNextTestFlashesAndIsScoredAfterAnAnswerThatCameDuringTheOldFlashing) {
    EndDuringTheFlashing(800);
    Start(WaterOnly(5));
    AnswerRight();  // well before the old flashing would have ended
    cLocateWaterQuestion* second = Asked();
    ASSERT_EQ(test->AskedCount, 2);
    h->Advance(2000);
    plat::Point target = In(second->Water);
    ClickIn(Other(second->Water));
    int lit = 0;
    for (int step = 1; step <= 11; ++step) {
        lit += h->Pixel(target.x, target.y) == plat::RGB(255, 0, 0);
        h->Advance(400);
    }
    EXPECT_EQ(lit, 5);
    EXPECT_TRUE(Played("SOUND_WRONG").has_value());
    h->Advance(1000);
    EXPECT_EQ(test->AskedCount, 3);
    EXPECT_NE(test->CurrentQuestion, second);
}

// The old flashing does not draw over a country's details opened after the stop.
TEST_F(TestRun, ADetailsViewOpenedAfterEndingATestDuringTheFlashingStaysAsDrawn) {
    EndDuringTheFlashing(400);
    ClickCountry("France");
    h->Advance(100);
    const plat::Surface opened = h->Screen();
    h->Backend().ClearSoundLog();
    h->Advance(5000);
    EXPECT_EQ(Count("SOUND_CLICK"), 0);
    EXPECT_EQ(Differing(h->Screen(), opened), 0);
}

// The pause's timer of the stopped test does not ask the next test's second question in place
// of its first.
TEST_F(TestRun, StoppingDuringThePauseAndStartingAgainAsksTheNewTestsFirstQuestion) {
    Start(WaterOnly(5));
    h->Advance(2000);
    ClickIn(Asked()->Water);  // right: the sound, then the pause
    h->ClickButton("end test");
    h->Key(plat::KeyEnter);
    Start(WaterOnly(5));
    cLocateWaterQuestion* first = Asked();
    h->Advance(1500);
    EXPECT_EQ(test->CurrentQuestion, first);
    EXPECT_EQ(test->AskedCount, 1);
    EXPECT_EQ(first->State, cQuestion::eState::NotAsked);
}

// Ending a test while the right box flashes, with the score dialog up until the flashing
// would have ended: the map comes back whole, without the strip of the box left beside the
// dialog.
TEST_F(TestRun, EndingATestDuringTheFlashingLeavesThePlainMap) {
    Start(Only("IncludeLanguage", 5));
    h->Advance(2000);
    auto* q = dynamic_cast<cProvinceInfoQuestion*>(test->CurrentQuestion);
    ASSERT_NE(q, nullptr);
    for (cLabelArea* box : q->Choices)
        if (box->Text != q->Answer.Text) {
            h->Click(box->Position.x + 2, top + box->Position.y + 2);
            break;
        }
    ASSERT_EQ(q->State, cQuestion::eState::Wrong);
    h->Advance(400);
    h->ClickButton("end test");
    h->Advance(5000);
    h->Key(plat::KeyEnter);
    const plat::Surface screen = h->Screen();
    const plat::Surface& map = cTest::BackgroundBitmap->Surface();
    long differ = 0;
    int fx = -1, fy = -1;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x)
            if (screen.Pixel(x, top + y) != map.Pixel(x, y) && differ++ == 0) fx = x, fy = y;
    EXPECT_EQ(differ, 0) << "first at (" << fx << ", " << fy << ")";
}

// --- Dialogs over a question ---

namespace {

// The country a question asks about, and a point of its right answer.
struct Asking {
    cProvinceArea* country = nullptr;
    TPoint right;
};

Asking AskingOf(cQuestion* q) {
    if (auto* p = dynamic_cast<cLocateProvinceQuestion*>(q))
        return {p->Province, TPoint(p->Province->Spans[0].left, p->Province->Spans[0].top)};
    if (auto* c = dynamic_cast<cLocateCityQuestion*>(q)) {
        TPoint at = c->TargetCity()->Position;
        return {c->Province, TPoint(at.x + 3, at.y + 3)};
    }
    if (auto* f = dynamic_cast<cProvinceInfoQuestion*>(q))
        return {f->Province, TPoint(f->Answer.Position.x + 2, f->Answer.Position.y + 2)};
    return {};
}

}  // namespace

// A test of the category's questions about every country, answered right up to the one about
// `country`, which is then asked.
class TestRunAbout : public TestRun {
  protected:
    void AskAbout(const std::string& key, const std::string& country) {
        Start(Only(key, 42));
        for (int i = 0; i < 42 && AskingOf(test->CurrentQuestion).country->GetName() != country;
             ++i) {
            TPoint p = AskingOf(test->CurrentQuestion).right;
            h->Click(p.x, top + p.y);
            h->Advance(1000);
        }
        ASSERT_EQ(AskingOf(test->CurrentQuestion).country->GetName(), country);
        h->Advance(2000);  // the prompt typed out
    }
};

// Closing a dialog that covered a part of a capital or fact question brings the whole
// question back: before, the frame's grey came back everywhere but the picture only where the
// dialog had been (Slovakia cut off at x 570 by the About box, Bornholm lost under the score).
TEST_F(TestRunAbout, ClosingADialogOverAPictureQuestionBringsTheWholePictureBack) {
    struct Case {
        const char* key;
        const char* country;
        const char* button;
        const char* golden;
    };
    const Case cases[] = {
        {"IncludeCapitals", "Slovakia", "about", "screen_capital_slovakia_after_about"},
        {"IncludeMonitaryUnit", "Denmark", "score", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        Begin();
        AskAbout(c.key, c.country);
        const plat::Surface before = h->Screen();
        h->ClickButton(c.button);
        ASSERT_GT(plat::TheWindowManager().ModalDepth(), 0);
        h->Key(plat::KeyEnter);
        h->Advance(100);
        EXPECT_EQ(Differing(h->Screen(), before), 0);
        if (c.golden) {
            ExpectPicture(h->Screen(), c.golden);
        }
    }
}

// The flashing after a wrong answer as the pupil sees it: the United Kingdom lit at its first
// flash, Ireland, the wrong pick, in its own colour.
TEST_F(TestRunAbout, TheRightAnswerFlashingAfterAWrongOne) {
    AskAbout("IncludeCountries", "United Kingdom");
    ClickCountry("Ireland");
    h->Advance(400);
    ExpectPicture(h->Screen(), "screen_flash_united_kingdom");
}
