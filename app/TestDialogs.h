// The selection and score dialogs as the test runs them: modal, with the application's main
// window as parent.
#pragma once

#include "questions/TarnwickTest.h"

class cTarnwickDialogs : public cTestDialogs {
  public:
    bool SelectQuestions(cTarnwickTest::SelectionRecord& selection) override;
    void ShowScore(const cQuestionList& questions) override;
};
