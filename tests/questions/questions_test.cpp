// Questions as the user meets them: the prompt typed out, the candidates lit under the
// pointer, the first click on a candidate judged, the right answer flashed after a wrong one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/RandomIterator.h"
#include "engine/Test.h"
#include "geo/CityArea.h"
#include "geo/LabelArea.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "questions/FactQuestions.h"
#include "questions/LocateQuestions.h"
#include "questions/TarnwickTest.h"
#include "tests/support/MapHarness.h"
#include "tests/support/Named.h"
#include "tests/support/ScreenTest.h"

namespace {

struct Verdicts : TEventHandler {
    std::vector<bool> got;
    void Given(bool right) { got.push_back(right); }
};

using test::Named;

}  // namespace

// The Europe test on a frame of the program's shape, built as the program builds it.
class Questions : public test::ScreenTest<test::MapHarness> {
  protected:
    cTarnwickTest* test = nullptr;
    Verdicts verdicts;

    // The edition the test is built from.
    virtual cEdition Edition() const { return cEdition::Europe1993; }
    void SetUp() override {
        cMapContext::Edition = Edition();
        h.StartFrame([this](cStatusBar* bar,
                            cTestDisplay* display) { test = new cTarnwickTest(bar, display); },
                     [this] {
                         delete test;
                         test = nullptr;
                     });
        FindDisplay(*h.Display());
        h.Backend().ClearSoundLog();
    }
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.Exit();
    }
    // A screen point inside a map area: the first pixel of its first span.
    template <class Area>
    plat::Point In(Area* a) const {
        return {a->Spans[0].left, top + a->Spans[0].top};
    }
    plat::Point In(cCityArea* c) const { return {c->Position.x + 3, top + c->Position.y + 3}; }
    plat::Point In(cLabelArea* l) const { return {l->Position.x + 2, top + l->Position.y + 2}; }
    void Click(plat::Point p) { h.Click(p.x, p.y); }
    void Move(plat::Point p) { h.Move(p.x, p.y); }
    int Sounds(const std::string& label) {
        int n = 0;
        for (const auto& e : h.Backend().SoundLog())
            n += e.kind == plat::SoundLogEntry::Play && e.label == label;
        return n;
    }
    template <class Q>
    Q* Find(const std::string& category, const std::string& name) {
        for (auto& q : test->Questions) {
            if (q->Category != category) continue;
            auto* typed = dynamic_cast<Q*>(q.get());
            if (!typed) continue;
            if constexpr (requires { typed->Water; }) {
                if (typed->Water->GetName() == name) return typed;
            } else {
                if (typed->Province->GetName() == name) return typed;
            }
        }
        return nullptr;
    }
    template <class Q>
    void AskIt(Q* q) {
        q->SetAnswerCallback(&verdicts, &Verdicts::Given);
        q->Ask();
        h.RunUntilIdle();
    }
};

TEST_F(Questions, TheCatalogueHoldsFourQuestionsPerCountryThenOnePerBodyOfWater) {
    ASSERT_EQ(test->Questions.size(), 183u);
    for (size_t c = 0; c < 42; ++c) {
        std::vector<std::string> codes;
        for (size_t k = 0; k < 4; ++k) codes.push_back(test->Questions[c * 4 + k]->Category);
        EXPECT_EQ(codes, (std::vector<std::string>{"2", "4", "9", "A"}));
    }
    for (size_t w = 168; w < 183; ++w) EXPECT_EQ(test->Questions[w]->Category, "3");
    EXPECT_EQ(test->Selection.CountryQuestions, 42);
    EXPECT_EQ(test->Selection.WaterQuestions, 15);
    EXPECT_EQ(test->Selection.LanguageQuestions, 42);
}

TEST_F(Questions, NextQuestionPassesOverExcludedCategories) {
    test->Selection = {};
    test->Selection.IncludeCountries = test->Selection.IncludeCapitals = false;
    test->Selection.IncludeMonitaryUnit = test->Selection.IncludeLanguage = false;
    test->QuestionIterator->Restart();
    std::set<cQuestion*> seen;
    while (cQuestion* q = test->NextQuestion()) {
        EXPECT_EQ(q->Category, "3");
        seen.insert(q);
    }
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_TRUE(test->QuestionIterator->Done());
}

TEST_F(Questions, ACountryQuestionIsTypedOutAndLightsTheCountryUnderThePointer) {
    auto* q = Find<cLocateCountryQuestion>("2", "France");
    ASSERT_NE(q, nullptr);
    AskIt(q);
    h.Advance(20 * 40);
    EXPECT_EQ(h.StatusText(), "Locate the country of France");
    EXPECT_EQ(&q->GetPrompt(), &q->Prompt);  // built once, kept
    cProvinceArea* spain = Named(*cTest::ProvinceAreas, "Spain");
    h.Backend().ClearSoundLog();
    Move(In(spain));
    EXPECT_EQ(h.Pixel(In(spain).x, In(spain).y), plat::RGB(255, 0, 0));
    Move({In(spain).x + 1, In(spain).y});
    EXPECT_EQ(Sounds("SOUND_CLICK"), 1);
    // The pointer leaving the window takes the light with it; the prompt stays.
    h.Leave();
    EXPECT_EQ(h.Pixel(In(spain).x, In(spain).y), plat::RGB(0, 128, 0));
    EXPECT_EQ(h.StatusText(), "Locate the country of France");
}

TEST_F(Questions, AClickBesideEveryCandidateIsNoAnswer) {
    auto* q = Find<cLocateCountryQuestion>("2", "France");
    AskIt(q);
    cWaterArea* sea = Named(*cTest::WaterAreas, "North Sea");
    Click(In(sea));
    EXPECT_TRUE(verdicts.got.empty());
    EXPECT_EQ(q->State, cQuestion::eState::NotAsked);
    Click(In(q->Province));
    EXPECT_EQ(verdicts.got, (std::vector<bool>{true}));
    EXPECT_EQ(q->State, cQuestion::eState::Right);
}

TEST_F(Questions, AWrongAnswerFlashesTheRightOneFiveTimesAndIsToldAfter4400Ms) {
    auto* q = Find<cLocateWaterQuestion>("3", "Black Sea");
    ASSERT_NE(q, nullptr);
    AskIt(q);
    plat::Point target = In(q->Water);
    Click(In(Named(*cTest::WaterAreas, "North Sea")));
    EXPECT_EQ(q->State, cQuestion::eState::Wrong);
    EXPECT_TRUE(verdicts.got.empty());
    h.Backend().ClearSoundLog();
    int lit = 0;
    bool wasRed = false;
    for (int step = 0; step < 11; ++step) {
        h.Advance(400);
        bool red = h.Pixel(target.x, target.y) == plat::RGB(255, 0, 0);
        lit += red && !wasRed;
        wasRed = red;
        if (step < 10) {
            EXPECT_TRUE(verdicts.got.empty());
        }
    }
    EXPECT_EQ(lit, 5);
    EXPECT_FALSE(wasRed);  // it ends in its own look
    EXPECT_EQ(verdicts.got, (std::vector<bool>{false}));
    EXPECT_EQ(Sounds("SOUND_CLICK"), 10);  // the first of the 11 came with the click
    // After the first click on a candidate nothing lights up any more.
    plat::Point other = In(Named(*cTest::WaterAreas, "Baltic Sea"));
    Move(other);
    EXPECT_NE(h.Pixel(other.x, other.y), plat::RGB(255, 0, 0));
}

TEST_F(Questions, TheVerdictOfACountryQuestionAsksTheCountryItself) {
    auto* q = Find<cLocateCountryQuestion>("2", "Germany");
    AskIt(q);
    Click(In(q->Province));
    EXPECT_EQ(verdicts.got, (std::vector<bool>{true}));
}

TEST_F(Questions, ACapitalQuestionShowsTheZoomViewAndAcceptsOnlyCities) {
    auto* q = Find<cLocateCapitalQuestion>("4", "Switzerland");
    ASSERT_NE(q, nullptr);
    AskIt(q);
    ASSERT_GE(q->Province->Cities.size(), 2u);
    cCityArea* capital = q->TargetCity();
    ASSERT_NE(capital, nullptr);
    EXPECT_EQ(capital->GetName(), "Bern");
    // The picture between the cities is no answer.
    h.Click(300, top + 20);
    EXPECT_TRUE(verdicts.got.empty());
    Click(In(capital));
    EXPECT_EQ(verdicts.got, (std::vector<bool>{true}));
}

TEST_F(Questions, AFactQuestionShowsFiveDifferentBoxesOneOfThemRight) {
    auto* q = Find<cMonitaryUnitQuestion>("9", "Russia");
    ASSERT_NE(q, nullptr);
    for (int asking = 0; asking < 3; ++asking) {
        AskIt(q);
        ASSERT_EQ(q->Choices.size(), 5u);
        std::set<std::string> texts;
        int right = 0;
        for (size_t j = 0; j < 5; ++j) {
            cLabelArea* box = q->Choices[j];
            EXPECT_EQ(box->Position, TPoint(16, 90 + 30 * static_cast<int>(j)));
            texts.insert(box->Text);
            right += box->Text == "Ruble";
        }
        EXPECT_EQ(texts.size(), 5u);
        EXPECT_EQ(right, 1);
        h.Advance(400);
    }
    // A wrong box: only the right one stays, and it flashes.
    cLabelArea* wrong = *std::find_if(q->Choices.begin(), q->Choices.end(),
                                      [](cLabelArea* b) { return b->Text != "Ruble"; });
    plat::Point at = In(wrong);
    Click(at);
    int left = static_cast<int>(std::count_if(q->Choices.begin(), q->Choices.end(),
                                              [](cLabelArea* b) { return b != nullptr; }));
    EXPECT_EQ(left, 1);
    h.Advance(4400);
    EXPECT_EQ(verdicts.got, (std::vector<bool>{false}));
}

TEST_F(Questions, AFactQuestionsPromptNamesTheCountry) {
    auto* q = Find<cLanguageQuestion>("A", "Andorra");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetPrompt(), "Which language(s) is spoken in Andorra");
    EXPECT_EQ(Find<cMonitaryUnitQuestion>("9", "Andorra")->GetPrompt(),
              "What Monetary Unit is used in Andorra");
    EXPECT_EQ(q->Answer.Text, "Catalan, French, Spanish");
}

TEST_F(Questions, AFactsResourceThatCannotBeReadIsReportedOnceAndTheAreasStay) {
    const size_t areas = cTest::Areas->size();
    test->LoadFacts("FACTS_NOT_THERE");
    EXPECT_EQ(h.TakeDiagnostics(),
              std::vector<std::string>{"facts FACTS_NOT_THERE: no such resource"});
    EXPECT_EQ(cTest::Areas->size(), areas);
}

// After a wrong answer only the right one flashes: the wrong pick, lit under the pointer when
// it was clicked, goes back to its own look at once and stays so.
TEST_F(Questions, AfterAWrongAnswerOnlyTheRightOneLooksChosen) {
    const plat::COLORREF red = plat::RGB(255, 0, 0);
    auto mostlyBlack = [this](const TRect& box) {
        const plat::Surface screen = h.Screen();
        int black = 0, all = 0;
        for (int y = box.top + 2; y < box.bottom - 2; ++y)
            for (int x = box.left + 2; x < box.right - 2; ++x, ++all)
                black += plat::ColorFromPixel(screen.Pixel(x, top + y)) == plat::RGB(0, 0, 0);
        return 2 * black > all;
    };
    auto blueDot = [this](cCityArea* c) {
        return ShowsBitmap(*cTest::BlueDotBitmap, c->Position.x, c->Position.y + 2);
    };
    struct Case {
        const char* what;
        std::function<cQuestion*()> ask;
        std::function<plat::Point()> wrong;
        std::function<bool()> wrongLit;
        std::function<bool()> rightLit;
    };
    cLocateCountryQuestion* uk = Find<cLocateCountryQuestion>("2", "United Kingdom");
    cProvinceArea* ireland = Named(*cTest::ProvinceAreas, "Ireland");
    cLocateCapitalQuestion* paris = Find<cLocateCapitalQuestion>("4", "France");
    cLanguageQuestion* monaco = Find<cLanguageQuestion>("A", "Monaco");
    ASSERT_TRUE(uk && ireland && paris && monaco);
    auto city = [&](const std::string& name) { return Named(paris->Province->Cities, name); };
    cLabelArea wrongBox("");
    const Case cases[] = {
        {"a country", [&] { return uk; }, [&] { return In(ireland); },
         [&] { return h.Pixel(In(ireland).x, In(ireland).y) == red; },
         [&] { return h.Pixel(In(uk->Province).x, In(uk->Province).y) == red; }},
        {"a capital", [&] { return paris; }, [&] { return In(city("Lyon")); },
         [&] { return blueDot(city("Lyon")); }, [&] { return blueDot(city("Paris")); }},
        {"a fact", [&] { return monaco; },
         [&] {
             for (cLabelArea* b : monaco->Choices)
                 if (b->Text != monaco->Answer.Text) wrongBox = *b;
             return In(&wrongBox);
         },
         [&] { return mostlyBlack(wrongBox.Box); },
         [&] { return mostlyBlack(monaco->Answer.Box); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cQuestion* q = c.ask();
        AskIt(q);
        plat::Point at = c.wrong();
        Move(at);
        ASSERT_TRUE(c.wrongLit());  // lit under the pointer
        Click(at);
        ASSERT_EQ(q->State, cQuestion::eState::Wrong);
        int flashes = 0;
        bool was = false;
        for (int step = 0; step <= 11; ++step) {
            EXPECT_FALSE(c.wrongLit()) << step;
            bool lit = c.rightLit();
            flashes += lit && !was;
            was = lit;
            h.Advance(400);
        }
        EXPECT_EQ(flashes, 5);
        EXPECT_FALSE(c.wrongLit());
        EXPECT_FALSE(c.rightLit());
    }
    EXPECT_EQ(verdicts.got, (std::vector<bool>{false, false, false}));
}

namespace {

// The parts of a fact text: "Belarusian, Russian" holds "Belarusian" and "Russian".
std::set<std::string> Parts(const std::string& fact) {
    std::set<std::string> parts;
    size_t from = 0;
    while (from <= fact.size()) {
        size_t comma = std::min(fact.find(',', from), fact.size());
        std::string part = fact.substr(from, comma - from);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) parts.insert(part);
        from = comma + 1;
    }
    return parts;
}

// Every fact question of the test asked `askings` times: five different boxes each time, and
// no wrong box holds a text that is true of the country. Returns the wrong boxes offered.
int ExpectFiveBoxesNoneWronglyWrong(cTarnwickTest& test, test::MapHarness& h, Verdicts& verdicts,
                                    int askings) {
    int offered = 0;
    for (auto& q : test.Questions) {
        auto* fact = dynamic_cast<cProvinceInfoQuestion*>(q.get());
        if (!fact) continue;
        SCOPED_TRACE(fact->GetPrompt());
        const std::set<std::string> right = Parts(fact->Answer.Text);
        for (int asking = 0; asking < askings; ++asking) {
            fact->SetAnswerCallback(&verdicts, &Verdicts::Given);
            fact->Ask();
            h.RunUntilIdle();
            EXPECT_EQ(fact->Choices.size(), 5u);
            std::set<std::string> texts;
            for (cLabelArea* box : fact->Choices) {
                texts.insert(box->Text);
                if (box->Text == fact->Answer.Text) continue;
                ++offered;
                const std::set<std::string> parts = Parts(box->Text);
                EXPECT_FALSE(std::includes(right.begin(), right.end(), parts.begin(), parts.end()))
                    << box->Text << " offered as wrong";
            }
            EXPECT_EQ(texts.size(), fact->Choices.size());
            h.Backend().AdvanceClock(1000);  // the next second: a new random order
        }
    }
    return offered;
}

}  // namespace

// No wrong box holds a text that is true of the country: every language it names spoken there
// ("Russian" for Belarus, "French" for Switzerland), every unit it names used there.
TEST_F(Questions, NoWrongBoxHoldsATrueAnswer) {
    EXPECT_EQ(ExpectFiveBoxesNoneWronglyWrong(*test, h, verdicts, 5), 84 * 5 * 4);
    // The facts hold the cases this is about: languages named in a list.
    for (const char* country : {"Belarus", "Switzerland"}) {
        auto* q = Find<cLanguageQuestion>("A", country);
        ASSERT_NE(q, nullptr);
        EXPECT_GE(Parts(q->Answer.Text).size(), 2u) << country;
    }
}

namespace {

// A fact that names the same language or unit as the asked country's in other words, and one
// that does not: the first is never offered as a wrong answer, the second may be.
struct Meaning {
    const char* category;  // "9" money, "A" languages
    const char* country;
    std::vector<std::string> trueTexts;
    std::vector<std::string> wrongTexts;
};

// Every text the question can offer as a wrong answer, not only those of a few askings: the
// wrong countries it finds when it is asked for all of them.
std::set<std::string> OfferedAsWrong(cProvinceInfoQuestion& q) {
    std::vector<cProvinceArea*> wrong;
    q.ChooseWrongAreas(static_cast<int16_t>(cTest::ProvinceAreas->size()), wrong);
    std::set<std::string> texts;
    for (cProvinceArea* c : wrong) texts.insert(q.Fact(c));
    return texts;
}

void ExpectJudgedByMeaning(cTarnwickTest& test, const Meaning& m) {
    SCOPED_TRACE(std::string(m.category) + " " + m.country);
    cProvinceInfoQuestion* q = nullptr;
    for (auto& each : test.Questions) {
        auto* fact = dynamic_cast<cProvinceInfoQuestion*>(each.get());
        if (fact && fact->Category == m.category && fact->Province->GetName() == m.country)
            q = fact;
    }
    ASSERT_NE(q, nullptr);
    const std::set<std::string> offered = OfferedAsWrong(*q);
    for (const std::string& text : m.trueTexts) EXPECT_EQ(offered.count(text), 0u) << text;
    for (const std::string& text : m.wrongTexts) EXPECT_EQ(offered.count(text), 1u) << text;
}

}  // namespace

// Andorra pays in Spanish pesetas and French francs: "Peseta" and "Franc" are no wrong answers
// there, though no text of another country says "French franc"; the pound of the United
// Kingdom is a pound, Croatian is Serbo-Croatian as it was spoken in 1993.
TEST_F(Questions, ATextThatNamesWhatTheCountryHasIsNeverWrong) {
    const Meaning cases[] = {
        {"9", "Andorra", {"Franc", "Peseta"}, {"Lira", "Pound sterling", "Deutsche Mark"}},
        {"9", "United Kingdom", {"Pound"}, {"Franc", "Lira"}},
        {"9", "France", {}, {"Spanish peseta, French franc", "Peseta"}},
        {"A", "Andorra", {"French", "Spanish"}, {"German, French, Italian", "Italian"}},
        {"A", "Bosnia & Herzegovina", {"Croatian"}, {"Serbian, Albanian, Hungarian"}},
        {"A", "Croatia", {"Serbo-Croatian"}, {"Slovenian"}},
        {"A", "Yugoslavia", {"Serbo-Croatian"}, {"Croatian", "Albanian, Greek"}},
    };
    for (const Meaning& m : cases) ExpectJudgedByMeaning(*test, m);
}

// Where the facts hold fewer than five texts that can be wrong, the question shows the right
// one among those there are, and the asking ends: it goes through the countries once.
TEST_F(Questions, AFactQuestionWithFewerThanFiveTextsShowsWhatThereIs) {
    auto* q = Find<cMonitaryUnitQuestion>("9", "Austria");
    ASSERT_NE(q, nullptr);
    struct Case {
        std::vector<std::string> others;  // the units of the first countries; the rest "Euro"
        size_t boxes;
    } cases[] = {
        {{}, 1},
        {{"Lek", "Dinar"}, 3},
        {{"Lek", "Lek", "Dinar", "Euro", "Dinar"}, 3},
        {{"Lek", "Dinar", "Koruna", "Forint"}, 5},
        {{"Lek", "Dinar", "Koruna", "Forint", "Zloty", "Leu"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes);
        size_t i = 0;
        for (cProvinceArea* p : *cTest::ProvinceAreas) {
            std::string& unit = dynamic_cast<cCountryArea*>(p)->Country.MonetaryUnit;
            unit = p->GetName() != "Austria" && i < c.others.size() ? c.others[i++] : "Euro";
        }
        q->SetProvince(q->Province);
        for (int asking = 0; asking < 4; ++asking) {
            AskIt(q);
            ASSERT_EQ(q->Choices.size(), c.boxes);
            std::set<std::string> texts;
            bool answered = false;
            for (size_t j = 0; j < q->Choices.size(); ++j) {
                EXPECT_EQ(q->Choices[j]->Position, TPoint(16, 90 + 30 * static_cast<int>(j)));
                texts.insert(q->Choices[j]->Text);
                answered = answered || (q->Choices[j]->Position == q->Answer.Position &&
                                        q->Choices[j]->Text == "Euro");
            }
            EXPECT_EQ(texts.size(), c.boxes);
            EXPECT_TRUE(answered);
            h.Backend().AdvanceClock(1000);
        }
    }
    // The right box answers the question.
    Click(In(&q->Answer));
    EXPECT_EQ(verdicts.got, (std::vector<bool>{true}));
}

// The 2026 edition's test: today's 44 countries, and five different boxes for every fact
// question although 25 countries share the euro.
class Questions2026 : public Questions {
  protected:
    cEdition Edition() const override { return cEdition::Europe2026; }
};

TEST_F(Questions2026, TheCatalogueHoldsTodaysCountries) {
    ASSERT_EQ(test->Questions.size(), 44u * 4 + 15);
    EXPECT_EQ(test->Selection.CountryQuestions, 44);
    EXPECT_EQ(test->Selection.WaterQuestions, 15);
    EXPECT_NE(Find<cLocateCountryQuestion>("2", "Kosovo"), nullptr);
    EXPECT_NE(Find<cLocateCapitalQuestion>("4", "Montenegro"), nullptr);
    EXPECT_EQ(Find<cLocateCountryQuestion>("2", "Yugoslavia"), nullptr);
    EXPECT_EQ(Find<cMonitaryUnitQuestion>("9", "Bulgaria")->Answer.Text, "Euro");
}

TEST_F(Questions2026, ATextThatNamesWhatTheCountryHasIsNeverWrong) {
    const Meaning cases[] = {
        {"A", "Bosnia & Herzegovina", {"Croatian", "Serbian"}, {"Albanian", "Slovenian"}},
        {"A", "Kosovo", {"Albanian", "Serbian"}, {"Croatian", "Macedonian, Albanian"}},
        {"A", "Moldova", {}, {"Russian", "Ukrainian"}},
        {"9", "Liechtenstein", {}, {"Euro", "Pound sterling"}},
    };
    for (const Meaning& m : cases) ExpectJudgedByMeaning(*test, m);
}

TEST_F(Questions2026, EveryFactQuestionHasFiveDifferentBoxes) {
    EXPECT_EQ(ExpectFiveBoxesNoneWronglyWrong(*test, h, verdicts, 2), 88 * 2 * 4);
    // A country of the euro gets no "Euro" among its wrong boxes.
    auto* q = Find<cMonitaryUnitQuestion>("9", "Croatia");
    ASSERT_NE(q, nullptr);
    AskIt(q);
    int euro = 0;
    for (cLabelArea* box : q->Choices) euro += box->Text == "Euro";
    EXPECT_EQ(euro, 1);
}
