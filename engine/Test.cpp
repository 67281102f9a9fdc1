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
#include "platform/core/WindowManager.h"
#include "platform/sound/SoundService.h"
#include "platform/text/Translate.h"

cTest::cTest(cStatusBar* statusBar, cTestDisplay* display)
    : cMapContext(statusBar, display), DelayNotify(this, &cTest::DelayElapsed) {
    Questions.reserve(351);
    Tutor = std::make_unique<cTutorController>();
}

cTest::~cTest() = default;

void cTest::BuildQuestions() {
    QuestionIterator =
        std::make_unique<xArrayIteratorRandom<std::unique_ptr<cQuestion>>>(Questions);
    Tutor->TakeKeys();
}

void cTest::LanguageChanged() {
    PlaceCityLabels();
    if (cProvinceArea::OkButton) cProvinceArea::OkButton->SetText(plat::Tr("OK").c_str());
    for (auto& q : Questions) q->LanguageChanged();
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
    Running = true;
    AskedCount = 0;
    AskNext();
    return true;
}

void cTest::ResetQuestions() {
    for (auto& q : Questions) q->State = cQuestion::eState::NotAsked;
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
    Running = false;
    StatusBar->SetText(plat::Tr("Test Completed").c_str());
    if (FinishedCallback.IsSet()) FinishedCallback();
    ShowScore();
}

void cTest::AnswerGiven(bool right) {
    if (!Running) return;
    CurrentQuestion->ClearAnswerCallback();
    // What a screen reader says for the mark.
    plat::TheWindowManager().Announce(right ? plat::Tr("Right") : plat::Tr("Wrong"));
    TBitmap& mark = right ? *CorrectAnswerBitmap : *WrongAnswerBitmap;
    TPoint at = CenterBitmap(mark, *Display);
    TMemoryDC mem(*DC);
    mem.SelectObject(mark);
    DC->BitBlt(at.x, at.y, mark.Width(), mark.Height(), mem, 0, 0);
    TApplication::Current()->PumpWaitingMessages();
    if (AnswerSoundsOn)
        (right ? CorrectSound : WrongSound)->Play(false);
    else
        plat::MessageBeep(right ? plat::MB_OK : plat::MB_ICONHAND);
    Display->SetTimerNotify(&DelayNotify, 1000);
}

void cTest::DelayElapsed() {
    Display->SetTimerNotify(nullptr, 0);
    if (Running) AskNext();
}

// The frame that asked for the stop updates its own button: no finished callback here.
void cTest::StopTest() {
    Running = false;
    EndFeedback();
    RestoreTutor();
    Display->Invalidate(true);
    // A question still being typed out would otherwise write itself over this text.
    StatusBar->StopAnimation();
    StatusBar->SetText(plat::Tr("Test Stopped").c_str());
    ShowScore();
}

void cTest::RestoreTutor() {
    Tutor->TakeHooks();
}

void cTest::EndFeedback() {
    for (auto& q : Questions) q->Withdraw();
    if (Display->TimerNotify == &DelayNotify) Display->SetTimerNotify(nullptr, 0);
}
