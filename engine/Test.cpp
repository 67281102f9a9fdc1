#include "engine/Test.h"

#include "context/Button.h"
#include "context/Sound.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "engine/Question.h"
#include "engine/RandomIterator.h"
#include "engine/Tutor.h"
#include "framework/Application.h"
#include "geo/Area.h"
#include "geo/CityLabels.h"
#include "geo/ProvinceArea.h"
#include "platform/sound/SoundService.h"
#include "platform/text/Translate.h"

cTest::cTest(cStatusBar* statusBar, cTestDisplay* display)
    : DelayNotify(this, &cTest::DelayElapsed) {
    Open(statusBar, display);
    Questions = new std::vector<cQuestion*>();
    Questions->reserve(351);
    Tutor = new cTutorController();
}

// The frame releases the test when the program ends, and with it the shared context.
cTest::~cTest() {
    delete QuestionIterator;
    if (Questions)
        for (cQuestion* q : *Questions) delete q;
    delete Questions;
    delete Tutor;
    if (Areas)
        for (cArea* a : *Areas) delete a;
    Close();
}

void cTest::BuildQuestions() {
    QuestionIterator = new xArrayIteratorRandom<cQuestion*>(*Questions);
}

void cTest::LanguageChanged() {
    PlaceCityLabels();
    for (cQuestion* q : *Questions) q->LanguageChanged();
    StatusBar->StopAnimation();
    if (Running && CurrentQuestion)
        StatusBar->SetText(CurrentQuestion->GetPrompt().c_str());
    else if (Tutor)
        Tutor->LanguageChanged();
    Display->Invalidate(true);
}

bool cTest::StartTest() {
    if (!SelectQuestions()) return false;
    if (cProvinceArea::OkButton) cProvinceArea::OkButton->Show(SW_HIDE);
    EndFeedback();
    ResetQuestions();
    Running = 1;
    AskedCount = 0;
    AskNext();
    return true;
}

void cTest::ResetQuestions() {
    for (cQuestion* q : *Questions) q->State = 2;
    QuestionIterator->Restart();
}

void cTest::AskNext() {
    StatusBar->SetText("");
    Display->Invalidate(false);
    bool finished = QuestionIterator->Done();
    if (!finished) {
        ++AskedCount;
        finished = QuestionsRequested() < AskedCount;
    }
    if (!finished) {
        cQuestion* q = NextQuestion();
        if (q) {
            q->SetAnswerCallback(this, &cTest::AnswerGiven);
            q->Ask();
            return;
        }
    }
    RestoreTutor();
    Running = 0;
    StatusBar->SetText(plat::Tr("Test Completed").c_str());
    if (FinishedCallback.IsSet()) FinishedCallback();
    ShowScore();
}

void cTest::AnswerGiven(bool right) {
    if (!Running) return;
    CurrentQuestion->ClearAnswerCallback();
    TBitmap& mark = right ? *CorrectAnswerBitmap : *WrongAnswerBitmap;
    TPoint at = CenterBitmap(mark, *Display);
    TMemoryDC mem(*DC);
    mem.SelectObject(mark);
    DC->BitBlt(at.x, at.y, mark.Width(), mark.Height(), mem, 0, 0);
    TApplication::Current()->PumpWaitingMessages();
    if (AnswerSoundsOn)
        (right ? CorrectSound : WrongSound)->Play(false);
    else
        plat::MessageBeep(right ? 0 : plat::MB_ICONHAND);
    Display->SetTimerNotify(&DelayNotify, 1000);
}

void cTest::DelayElapsed() {
    Display->SetTimerNotify(nullptr, 0);
    if (Running == 1) AskNext();
}

// The frame that asked for the stop updates its own button: no finished callback here.
void cTest::StopTest() {
    Running = 0;
    EndFeedback();
    RestoreTutor();
    Display->Invalidate(true);
    // A question still being typed out would otherwise write itself over this text.
    StatusBar->StopAnimation();
    StatusBar->SetText(plat::Tr("Test Stopped").c_str());
    ShowScore();
}

void cTest::RestoreTutor() {
    Display->SetPaintHook(Tutor, &cTutorController::Paint);
    Display->SetLeftButtonHook(Tutor, &cTutorController::LeftButtonDown);
    Display->SetMouseMoveHook(Tutor, &cTutorController::MouseMove);
}

void cTest::EndFeedback() {
    for (cQuestion* q : *Questions) q->Withdraw();
    if (Display->TimerNotify == &DelayNotify) Display->SetTimerNotify(nullptr, 0);
}
