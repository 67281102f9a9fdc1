// The Europe test: the facts, the question catalogue, the question selection, the two
// dialogs, and the choice of the next question.
#pragma once

#include <cstdint>

#include "engine/Test.h"

class cTarnwickTest : public cTest {
public:
    // Which categories a test includes, how many questions each offers, how many a test asks;
    // exchanged with the selection dialog as one record.
    struct SelectionRecord {
        int16_t IncludeCountries = 1;
        int16_t IncludeWaterAreas = 1;
        int16_t IncludeCapitals = 1;
        int16_t IncludeMonitaryUnit = 1;
        int16_t IncludeLanguage = 1;
        int16_t CountryQuestions = 0;
        int16_t WaterQuestions = 0;
        int16_t CapitalQuestions = 0;
        int16_t MonitaryUnitQuestions = 0;
        int16_t LanguageQuestions = 0;
        int16_t TotalQuestionsRequested = 25;
    };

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
};
