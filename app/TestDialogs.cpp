#include "app/TestDialogs.h"

#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "framework/Application.h"
#include "framework/Frame.h"

namespace {
// The dialogs' parent: the application's main window.
TWindow* MainWindow() {
    TApplication* app = TApplication::Current();
    return app ? app->GetMainWindow() : nullptr;
}
}  // namespace

// The dialog works on its own copy; only OK hands the choice back.
bool cTarnwickDialogs::SelectQuestions(cTarnwickTest::SelectionRecord& selection) {
    cSelectQuestionDialog dialog(MainWindow(), selection);
    bool ok = dialog.Execute() == IDOK;
    if (ok) selection = dialog.Selection;
    return ok;
}

// The score dialog runs inside its constructor.
void cTarnwickDialogs::ShowScore(const cQuestionList& questions) {
    cScoreDialog shown(MainWindow(), &questions);
}
