#include "engine/Question.h"

#include "context/StatusBar.h"
#include "geo/Area.h"
#include "geo/Shown.h"
#include "platform/text/Translate.h"

cQuestion::cQuestion() : Prompt("undefined"), Category("undefined") {}

void cQuestion::LanguageChanged() {
    Prompt = "undefined";
}

void cQuestion::ReportAnswer() {
    if (Answer.IsSet()) Answer(State == eState::Right);
}

void cQuestion::Withdraw() {
    Answer.Clear();
    EndFlash();
}

std::string& cQuestion::BuildPrompt(const char* sentence, const char* form, const char* kind,
                                    const std::string& name) {
    if (Prompt == "undefined")
        Prompt = plat::FillIn(plat::Tr(sentence), ShownForm(form, kind, name));
    return Prompt;
}

void cQuestion::PutUpText() {
    cTest::StatusBar->AnimateText(GetPrompt().c_str());
}

void cQuestion::InvalidateDisplay(bool erase) {
    cTest::Display->Invalidate(erase);
}

// The paint hook stays until the next question or the end of the test replaces it.
bool cQuestion::JudgeClick(bool onCandidate, bool onTarget) {
    if (!onCandidate) return false;
    cTest::Display->ClearLeftButtonHook();
    cTest::Display->ClearMouseMoveHook();
    if (onTarget) {
        State = eState::Right;
        ReportAnswer();
        return false;
    }
    State = eState::Wrong;
    return true;
}

// Steps 1 to 11 each click and draw the target, highlighted at the even ones; the twelfth
// call, 11 periods after the click, reports the verdict.
void cQuestion::FlashStep(int16_t& flashCount, cNotifyPoint& notify, cArea& target) {
    if (flashCount == 0) cTest::Display->SetTimerNotify(&notify, 400);
    int16_t old = flashCount;
    flashCount = static_cast<int16_t>(flashCount + 1);
    if (old > 10) {
        cTest::Display->SetTimerNotify(nullptr, 0);
        flashCount = 0;
        ReportAnswer();
        return;
    }
    if (cTest::InterfaceSoundsOn) cTest::ClickSound->Play(true);
    if (flashCount % 2 == 1)
        target.DrawNormal();
    else
        target.DrawHighlighted();
}

// The step count is the kind's, shared by its questions: only one of them flashes at a time,
// and the next flashing must start from the first step.
void cQuestion::StopFlashing(int16_t& flashCount, cNotifyPoint& notify) {
    if (cTest::Display && cTest::Display->TimerNotify == &notify)
        cTest::Display->SetTimerNotify(nullptr, 0);
    flashCount = 0;
}
