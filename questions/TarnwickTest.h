// The Europe test: the facts, the question catalogue, the question selection, the two
// dialogs, and the choice of the next question.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Test.h"
#include "questions/Forward.h"

class cTarnwickTest : public cTest {
  public:
    // Which categories a test includes, how many questions each offers, how many a test asks;
    // exchanged with the selection dialog as one record.
    struct SelectionRecord {
        bool IncludeCountries = true;
        bool IncludeWaterAreas = true;
        bool IncludeCapitals = true;
        bool IncludeMonitaryUnit = true;
        bool IncludeLanguage = true;
        int16_t CountryQuestions = 0;
        int16_t WaterQuestions = 0;
        int16_t CapitalQuestions = 0;
        int16_t MonitaryUnitQuestions = 0;
        int16_t LanguageQuestions = 0;
        int16_t TotalQuestionsRequested = 25;
    };

    // The questions are built from the facts of the shared context's edition.
    cTarnwickTest(cStatusBar* statusBar, cTestDisplay* display);

    cQuestion* NextQuestion() override;
    void ShowScore() override;
    bool SelectQuestions() override;
    int16_t QuestionsRequested() override;
    void BuildQuestions() override;
    virtual void LoadFacts(const char* resourceName);

    // Whether the selection includes the category of this code ("2", "3", "4", "9", "A").
    bool CategoryEnabled(const std::string& code) const;

    SelectionRecord Selection;
    // The selection and score dialogs, supplied by the application (not owned). Without them
    // no test can be chosen and no score is shown.
    cTestDialogs* Dialogs = nullptr;
};

// The two dialogs the test runs, modally, with the application's main window as parent. They
// belong to the application, which hands them to the test: the call goes up, the dependency
// does not.
class cTestDialogs {
  public:
    virtual ~cTestDialogs() = default;
    // The selection dialog on `selection`; true when it ended with OK, and then `selection`
    // holds the choice.
    virtual bool SelectQuestions(cTarnwickTest::SelectionRecord& selection) = 0;
    // The score dialog, which tallies the questions' states by category.
    virtual void ShowScore(const cQuestionList& questions) = 0;
};
