#include "questions/TarnwickTest.h"

#include "engine/Question.h"
#include "engine/RandomIterator.h"
#include "geo/CityLabels.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "questions/FactQuestions.h"
#include "questions/LocateQuestions.h"

cTarnwickTest::cTarnwickTest(cStatusBar* statusBar, cTestDisplay* display)
    : cTest(statusBar, display) {
    BuildQuestions();
}

// Four questions per country (country, capital, monetary unit, language), then one per body
// of water; the iterator is made over the finished catalogue.
void cTarnwickTest::BuildQuestions() {
    LoadFacts(EditionResource("FACTS1", Edition).c_str());
    LoadFacts(EditionResource("FACTS2", Edition).c_str());
    PlaceCityLabels();
    for (cProvinceArea* area : *ProvinceAreas) {
        auto country = std::make_unique<cLocateCountryQuestion>();
        country->Province = area;
        Questions.push_back(std::move(country));
        auto capital = std::make_unique<cLocateCapitalQuestion>();
        capital->Province = area;
        Questions.push_back(std::move(capital));
        auto money = std::make_unique<cMonitaryUnitQuestion>();
        money->SetProvince(area);
        Questions.push_back(std::move(money));
        auto language = std::make_unique<cLanguageQuestion>();
        language->SetProvince(area);
        Questions.push_back(std::move(language));
    }
    int16_t countries = static_cast<int16_t>(ProvinceAreas->size());
    Selection.CountryQuestions = Selection.CapitalQuestions = countries;
    Selection.MonitaryUnitQuestions = Selection.LanguageQuestions = countries;
    for (cWaterArea* area : *WaterAreas) {
        auto water = std::make_unique<cLocateWaterQuestion>();
        water->Water = area;
        Questions.push_back(std::move(water));
    }
    Selection.WaterQuestions = static_cast<int16_t>(WaterAreas->size());
    cTest::BuildQuestions();
}

bool cTarnwickTest::CategoryEnabled(const std::string& code) const {
    if (code == "2") return Selection.IncludeCountries;
    if (code == "3") return Selection.IncludeWaterAreas;
    if (code == "4") return Selection.IncludeCapitals;
    if (code == "9") return Selection.IncludeMonitaryUnit;
    if (code == "A") return Selection.IncludeLanguage;
    return false;
}

// Every question is offered at most once per test; questions of excluded categories are
// passed over silently, and CurrentQuestion holds the last one looked at.
cQuestion* cTarnwickTest::NextQuestion() {
    cQuestion* found = nullptr;
    while (!QuestionIterator->Done() && !found) {
        cQuestion* q = QuestionIterator->Current().get();
        CurrentQuestion = q;
        if (CategoryEnabled(q->Category)) found = q;
        ++*QuestionIterator;
    }
    return found;
}

void cTarnwickTest::ShowScore() {
    if (Dialogs) Dialogs->ShowScore(Questions);
}

// The dialog works on a copy; only OK hands the choice to the test.
bool cTarnwickTest::SelectQuestions() {
    SelectionRecord choice = Selection;
    if (!Dialogs || !Dialogs->SelectQuestions(choice)) return false;
    Selection = choice;
    return true;
}

int16_t cTarnwickTest::QuestionsRequested() {
    return Selection.TotalQuestionsRequested;
}
