#include "questions/TarnwickTest.h"

#include "questions/Question.h"
#include "questions/RandomIterator.h"

cTarnwickTest::cTarnwickTest(cStatusBar* statusBar, cTestDisplay* display) : cTest(statusBar, display) {
    BuildQuestions();
}

void cTarnwickTest::BuildQuestions() {
    LoadFacts("FACTS1");
    LoadFacts("FACTS2");
    cTest::BuildQuestions();
}

bool cTarnwickTest::CategoryEnabled(const std::string& code) const {
    if (code == "2") return Selection.IncludeCountries != 0;
    if (code == "3") return Selection.IncludeWaterAreas != 0;
    if (code == "4") return Selection.IncludeCapitals != 0;
    if (code == "9") return Selection.IncludeMonitaryUnit != 0;
    if (code == "A") return Selection.IncludeLanguage != 0;
    return false;
}

// Every question is offered at most once per test; questions of excluded categories are
// passed over silently, and CurrentQuestion holds the last one looked at.
cQuestion* cTarnwickTest::NextQuestion() {
    cQuestion* found = nullptr;
    while (!QuestionIterator->Done() && !found) {
        cQuestion* q = QuestionIterator->Current();
        CurrentQuestion = q;
        if (CategoryEnabled(q->Category)) found = q;
        ++*QuestionIterator;
    }
    return found;
}

// The score and selection dialogs come with their own work; until then a test cannot start
// (as when the selection is cancelled) and the score shows nothing.
void cTarnwickTest::ShowScore() {}

bool cTarnwickTest::SelectQuestions() { return false; }

int16_t cTarnwickTest::QuestionsRequested() { return Selection.TotalQuestionsRequested; }
