// The score as a user reads it off the score button: counts of right and wrong answers per
// category and overall, truncated percentages, "NA" where nothing was answered, and the rows
// in their order on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "engine/Question.h"
#include "framework/Controls.h"
#include "platform/core/WindowManager.h"
#include "questions/TarnwickTest.h"
#include "tests/support/AppHarness.h"

namespace {

using test::OpenDialog;

std::function<void(TWindow*)> g_score;  // replaces the score button's command when set

class ScoreWindow : public cTarnwickWindow {
  public:
    ScoreWindow() : cTarnwickWindow(nullptr, "Tarnwick") {}
    void CmScore() override {
        if (g_score)
            g_score(this);
        else
            cTarnwickWindow::CmScore();
    }
};

class ScoreApp : public cApplication {
  public:
    void InitMainWindow() override { SetMainWindow(new ScoreWindow()); }
};

// One row of the table as it reads on the screen.
struct Row {
    int correct, incorrect, score;
};
// Top to bottom: country, water body, capital city, language, monetary unit, overall.
constexpr Row kRows[] = {{7401, 7411, 7431}, {7402, 7412, 7432}, {7404, 7414, 7434},
                         {7406, 7416, 7436}, {7405, 7415, 7435}, {7408, 7418, 7438}};

// What the six rows read: correct, incorrect, score.
std::vector<std::vector<std::string>> Table(cScoreDialog* d) {
    std::vector<std::vector<std::string>> t;
    for (const Row& r : kRows)
        t.push_back({test::StaticText(d, r.correct), test::StaticText(d, r.incorrect),
                     test::StaticText(d, r.score)});
    return t;
}

}  // namespace

class ScoreDialog : public ::testing::Test {
  protected:
    test::AppHarness h;
    cTarnwickTest* test = nullptr;

    void SetUp() override {
        g_score = nullptr;
        h.StartAndSettle([] { return new ScoreApp(); });
        test = static_cast<cTarnwickTest*>(h.Frame()->Test.get());
    }
    void TearDown() override {
        g_score = nullptr;
        while (h.Running() && plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEnter);
        if (h.Running()) h.ClickButton("exit");
    }
    // Gives the first `right` questions of a category state 0 and the next `wrong` state 1.
    void Answer(const std::string& category, int right, int wrong) {
        for (auto& q : test->Questions) {
            if (q->Category != category) continue;
            if (right > 0) {
                q->State = cQuestion::eState::Right;
                --right;
            } else if (wrong > 0) {
                q->State = cQuestion::eState::Wrong;
                --wrong;
            }
        }
    }
    cScoreDialog* Show() {
        h.ClickButton("score");
        return OpenDialog<cScoreDialog>();
    }
};

TEST_F(ScoreDialog, BeforeAnyTestEveryCountIsZeroAndEveryScoreNA) {
    cScoreDialog* d = Show();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title, "Score");
    EXPECT_EQ(d->Questions, &test->Questions);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(Table(d)[r], (std::vector<std::string>{"0", "0", "NA"})) << r;
    EXPECT_FALSE(h.Frame()->GetHandle()->IsEnabled());  // modal over the frame
    h.Key(plat::KeyEnter);
    EXPECT_EQ(OpenDialog<cScoreDialog>(), nullptr);
    EXPECT_TRUE(h.Frame()->GetHandle()->IsEnabled());
}

TEST_F(ScoreDialog, PercentagesAreTruncatedAndARowWithoutAnswersKeepsNA) {
    Answer("2", 2, 1);  // 66.7 %
    Answer("3", 1, 2);  // 33.3 %
    Answer("4", 5, 0);  // 100 %
    Answer("A", 0, 4);  // only wrong
    // "9" not included: nothing answered
    cScoreDialog* d = Show();
    ASSERT_NE(d, nullptr);
    std::vector<std::vector<std::string>> expected = {
        {"2", "1", "66"}, {"1", "2", "33"}, {"5", "0", "100"},
        {"0", "4", "0"},  {"0", "0", "NA"}, {"8", "7", "53"},  // 800 / 15 = 53.3
    };
    EXPECT_EQ(Table(d), expected);
    h.Key(plat::KeyEnter);
}

TEST_F(ScoreDialog, TheLanguageRowStandsAboveTheMonetaryUnitRow) {
    Answer("A", 3, 0);
    Answer("9", 0, 1);
    cScoreDialog* d = Show();
    ASSERT_NE(d, nullptr);
    // The language counts show in 7406..., the monetary ones in 7405...
    EXPECT_EQ(Table(d)[3], (std::vector<std::string>{"3", "0", "100"}));
    EXPECT_EQ(Table(d)[4], (std::vector<std::string>{"0", "1", "0"}));
    // ... and on the screen the rows come in the table's order, each beside its label.
    std::map<std::string, int> labelY;
    for (TWindow* c : d->Children()) labelY[c->Title] = c->GetHandle()->RelativeRect().top;
    const char* labels[] = {"Country questions",       "Water Body questions",
                            "Capital City questions",  "Language questions",
                            "Monetary Unit questions", "Overall Score"};
    int previous = -1;
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(labels[r]);
        ASSERT_EQ(labelY.count(labels[r]), 1u);
        for (int id : {kRows[r].correct, kRows[r].incorrect, kRows[r].score})
            EXPECT_EQ(d->ChildWithId(id)->GetHandle()->RelativeRect().top, labelY[labels[r]]);
        EXPECT_GT(labelY[labels[r]], previous);
        previous = labelY[labels[r]];
        // Counts and scores stand right-aligned.
        EXPECT_EQ(d->ChildWithId(kRows[r].score)->GetStyle() & 0x3, SS_RIGHT);
    }
    h.Key(plat::KeyEnter);
}

TEST_F(ScoreDialog, OnlyAnsweredQuestionsOfKnownCategoriesCountAndShowingChangesNothing) {
    Answer("3", 2, 1);
    cQuestion* stranger = nullptr;
    for (auto& q : test->Questions)
        if (q->Category == "2") stranger = q.get();
    ASSERT_NE(stranger, nullptr);
    stranger->Category = "X";  // a code of no category: not counted anywhere
    stranger->State = cQuestion::eState::Right;
    std::vector<cQuestion::eState> before;
    for (auto& q : test->Questions) before.push_back(q->State);
    for (int i = 0; i < 2; ++i) {
        cScoreDialog* d = Show();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Table(d)[0], (std::vector<std::string>{"0", "0", "NA"}));
        EXPECT_EQ(Table(d)[1], (std::vector<std::string>{"2", "1", "66"}));
        EXPECT_EQ(Table(d)[5], (std::vector<std::string>{"2", "1", "66"}));
        h.Key(plat::KeyEnter);
    }
    std::vector<cQuestion::eState> after;
    for (auto& q : test->Questions) after.push_back(q->State);
    EXPECT_EQ(after, before);
    stranger->Category = "2";
}

// The dialog's own constructor runs it; the caller only destroys it afterwards.
TEST_F(ScoreDialog, TheConstructorRunsTheDialogAndAnEmptyArrayShowsZeros) {
    cQuestionList none;
    bool returned = false;
    g_score = [&](TWindow* frame) {
        auto* d = new cScoreDialog(frame, &none);
        returned = true;
        delete d;
    };
    h.ClickButton("score");
    cScoreDialog* d = OpenDialog<cScoreDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(returned);  // still inside the constructor
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(Table(d)[r], (std::vector<std::string>{"0", "0", "NA"})) << r;
    TRect ok = d->ChildWithId(IDOK)->GetWindowRect();
    h.Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    EXPECT_TRUE(returned);
    EXPECT_EQ(OpenDialog<cScoreDialog>(), nullptr);
}

// The headings over the columns, left to right, spelt as the pupil should read them.
TEST_F(ScoreDialog, TheHeadingsReadCategoryCorrectIncorrectScore) {
    cScoreDialog* d = Show();
    ASSERT_NE(d, nullptr);
    int row = -1;
    for (TWindow* c : d->Children())
        if (c->Title == "SCORE") row = c->GetHandle()->RelativeRect().top;
    std::vector<std::pair<int, std::string>> headings;
    for (TWindow* c : d->Children())
        if (c->GetHandle()->RelativeRect().top == row && !c->Title.empty())
            headings.push_back({c->GetHandle()->RelativeRect().left, c->Title});
    std::sort(headings.begin(), headings.end());
    std::vector<std::string> texts;
    for (const auto& [x, t] : headings) texts.push_back(t);
    EXPECT_EQ(texts, (std::vector<std::string>{"CATEGORY", "CORRECT", "INCORRECT", "SCORE"}));
    h.Key(plat::KeyEnter);
}
