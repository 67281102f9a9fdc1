// The score of the last test: per category and overall, the questions answered right and
// wrong and the share of right answers, tallied from the questions' own states.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Test.h"
#include "framework/Dialog.h"
#include "framework/Forward.h"

class cScoreDialog : public TDialog {
  public:
    // Runs the dialog modally; returns when the user has closed it.
    cScoreDialog(TWindow* parent, const cQuestionList* questions);

    void SetupWindow() override;

    const cQuestionList* Questions;  // not owned
};
