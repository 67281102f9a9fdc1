// The map from the keyboard alone: Tab and Shift+Tab through every area in load order and on
// to the command bar's buttons, the arrows to the nearest area that way, the focused area lit
// and named as under the pointer, Enter opening its details, which Enter, Escape and Space
// close; and a whole test of every kind of question answered with keys only.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "context/Highlight.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "platform/core/WindowManager.h"
#include "questions/FactQuestions.h"
#include "questions/LocateQuestions.h"
#include "tests/support/ProgramTest.h"

namespace {

using test::OpenDialog;

std::string Named(cArea* a) {
    return a->GetName() + (a->HasDetails() ? " - Click left button for details" : "");
}

}  // namespace

class MapKeys : public test::ProgramTest {
  protected:
    cTestDisplay& Display() { return *cTest::Display; }
    std::vector<cMapContext::cOwnedArea>& Areas() { return *cTest::Areas; }
    // The area the keyboard stands on now, found by its point as the pointer would.
    cArea* Focused() {
        const int16_t f = Display().KeyFocus;
        if (f < 0 || static_cast<size_t>(f) >= Display().KeyPoints.size()) return nullptr;
        const TPoint p = Display().KeyPoints[static_cast<size_t>(f)];
        for (auto& a : Areas())
            if (a->HitTest(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y))) return a.get();
        return nullptr;
    }
    void Tabs(int n, bool shift = false) {
        for (int i = 0; i < n; ++i) h.Key(plat::KeyTab, shift);
    }
    bool DetailsOpen() {
        return cProvinceArea::OkButton && cProvinceArea::OkButton->IsWindowVisible();
    }
};

TEST_F(MapKeys, TabGoesThroughEveryAreaInLoadOrderLitAndNamedThenToTheButtons) {
    ASSERT_EQ(Display().KeyPoints.size(), Areas().size());
    h.Backend().ClearSoundLog();
    for (size_t i = 0; i < Areas().size(); ++i) {
        h.Key(plat::KeyTab);
        cArea* a = Areas()[i].get();
        SCOPED_TRACE(a->GetName());
        ASSERT_EQ(Focused(), a);
        EXPECT_EQ(h.StatusText(), Named(a));
        const TPoint p = Display().KeyPoints[i];
        EXPECT_EQ(At(p.x, p.y), kStandardHighlight.Area);
    }
    size_t clicks = 0;  // one on entering each
    for (const plat::SoundLogEntry& e : h.Backend().SoundLog())
        clicks += e.kind == plat::SoundLogEntry::Play && e.label == "SOUND_CLICK";
    EXPECT_EQ(clicks, Areas().size());
    // On to the command bar: start test, score, help, about, exit; then round to the first.
    cCommandBar& bar = *h.Frame()->CommandBar;
    for (cButton* b :
         {bar.StartButton, bar.ScoreButton, bar.HelpButton, bar.AboutButton, bar.ExitButton}) {
        h.Key(plat::KeyTab);
        EXPECT_TRUE(b->ShowsFocus()) << b->GetText();
    }
    h.Key(plat::KeyTab);
    EXPECT_FALSE(bar.ExitButton->ShowsFocus());
    EXPECT_EQ(Focused(), Areas().front().get());
    // Shift+Tab goes back: through the five buttons to the last area.
    Tabs(6, true);
    EXPECT_EQ(Focused(), Areas().back().get());
}

TEST_F(MapKeys, EachArrowGoesToTheNearestAreaThatWay) {
    h.Key(plat::KeyTab);
    struct Step {
        int key, dx, dy;
    };
    const Step steps[] = {{plat::KeyRight, 1, 0}, {plat::KeyDown, 0, 1},  {plat::KeyRight, 1, 0},
                          {plat::KeyUp, 0, -1},   {plat::KeyLeft, -1, 0}, {plat::KeyDown, 0, 1}};
    for (int round = 0; round < 3; ++round) {
        for (const Step& s : steps) {
            const TPoint from = Display().KeyPoints[static_cast<size_t>(Display().KeyFocus)];
            h.Key(s.key);
            const TPoint to = Display().KeyPoints[static_cast<size_t>(Display().KeyFocus)];
            const int along = (to.x - from.x) * s.dx + (to.y - from.y) * s.dy;
            if (to == from) continue;  // nothing further that way
            EXPECT_GT(along, 0) << from.x << "," << from.y << " -> " << to.x << "," << to.y;
            // No other area lies nearer that way within the 45 degrees either side.
            const long d = static_cast<long>(to.x - from.x) * (to.x - from.x) +
                           static_cast<long>(to.y - from.y) * (to.y - from.y);
            for (const TPoint& p : Display().KeyPoints) {
                const int a = (p.x - from.x) * s.dx + (p.y - from.y) * s.dy;
                const int c = std::abs((p.x - from.x) * s.dy - (p.y - from.y) * s.dx);
                if (a > 0 && c <= a) {
                    EXPECT_GE(static_cast<long>(a) * a + static_cast<long>(c) * c, d);
                }
            }
            EXPECT_EQ(h.StatusText(), Named(Focused()));
        }
    }
}

TEST_F(MapKeys, EnterOpensTheDetailsWhichEnterEscapeAndSpaceClose) {
    // The first country in load order.
    h.Key(plat::KeyTab);
    while (!Focused() || !Focused()->HasDetails()) h.Key(plat::KeyTab);
    cArea* country = Focused();
    for (int key : {plat::KeyEnter, plat::KeyEscape, plat::KeySpace}) {
        SCOPED_TRACE(key);
        h.Key(plat::KeyEnter);
        ASSERT_TRUE(DetailsOpen());
        h.Key(key);
        EXPECT_FALSE(DetailsOpen());
        EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
        // The keyboard goes on from where it was.
        EXPECT_EQ(Focused(), country);
    }
}

TEST_F(MapKeys, AWholeTestOfEveryKindAnsweredFromTheKeyboard) {
    // To the start button by Shift+Tab from the end: exit, about, help, score, start test.
    Tabs(5, true);
    ASSERT_TRUE(h.Frame()->CommandBar->StartButton->ShowsFocus());
    h.Key(plat::KeyEnter);
    auto* d = OpenDialog<cSelectQuestionDialog>();
    ASSERT_NE(d, nullptr);
    h.Key(plat::KeyEnter);  // every kind, 25 questions
    ASSERT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    cTest& test = *h.Frame()->Test;
    std::set<std::string> kinds;
    int asked = 0;
    while (test.Running && asked < 30) {
        cQuestion* q = test.CurrentQuestion;
        ASSERT_NE(q, nullptr);
        kinds.insert(q->Category);
        // Where the right answer stands among the keyboard's candidates.
        int index = -1;
        if (auto* c = dynamic_cast<cLocateCountryQuestion*>(q)) {
            for (size_t i = 0; i < cTest::ProvinceAreas->size(); ++i)
                if ((*cTest::ProvinceAreas)[i] == c->Province) index = static_cast<int>(i);
        } else if (auto* w = dynamic_cast<cLocateWaterQuestion*>(q)) {
            for (size_t i = 0; i < cTest::WaterAreas->size(); ++i)
                if ((*cTest::WaterAreas)[i] == w->Water) index = static_cast<int>(i);
        } else if (auto* city = dynamic_cast<cLocateCityQuestion*>(q)) {
            for (size_t i = 0; i < city->Province->Cities.size(); ++i)
                if (city->Province->Cities[i] == city->TargetCity()) index = static_cast<int>(i);
            // The arrows go from city to city of the country, each lit in turn.
            EXPECT_EQ(Display().KeyPoints.size(), city->Province->Cities.size());
            h.Key(plat::KeyTab);
            for (int key : {plat::KeyRight, plat::KeyDown, plat::KeyLeft, plat::KeyUp}) {
                h.Key(key);
                ASSERT_GE(Display().KeyFocus, 0);
                EXPECT_EQ(city->Hover, Display().KeyFocus);
            }
        } else if (auto* f = dynamic_cast<cProvinceInfoQuestion*>(q)) {
            for (size_t i = 0; i < f->Choices.size(); ++i)
                if (f->Choices[i] && f->Choices[i]->GetName() == f->Answer.GetName())
                    index = static_cast<int>(i);
            // The arrows go between the choices, one above the other.
            h.Key(plat::KeyDown);
            h.Key(plat::KeyDown);
            EXPECT_EQ(Display().KeyFocus, 1);
            h.Key(plat::KeyUp);
            EXPECT_EQ(Display().KeyFocus, 0);
        }
        ASSERT_GE(index, 0) << q->GetPrompt();
        // From the first candidate, Tab to the answer; Enter gives it.
        while (Display().KeyFocus != 0) h.Key(plat::KeyTab);
        Tabs(index);
        h.Key(plat::KeyEnter);
        EXPECT_EQ(q->State, cQuestion::eState::Right) << q->GetPrompt();
        ++asked;
        h.Advance(1500);
    }
    EXPECT_EQ(asked, 25);
    EXPECT_EQ(kinds, (std::set<std::string>{"2", "3", "4", "9", "A"}));
    EXPECT_EQ(h.StatusText(), "Test Completed");
    // The score: every answer right; Enter closes it.
    ASSERT_NE(OpenDialog<cScoreDialog>(), nullptr);
    h.Key(plat::KeyEnter);
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
}
