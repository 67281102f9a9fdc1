// The test engine: the one test object. It opens the shared map context that every other
// part draws, plays and shows text through, and closes it as it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "context/Forward.h"
#include "context/MapContext.h"
#include "context/NotifyPoint.h"
#include "engine/Forward.h"
#include "framework/EventHandler.h"
#include "framework/Gdi.h"

// Every question of the catalogue, owned by the test.
using cQuestionList = std::vector<std::unique_ptr<cQuestion>>;

class cTest : public TEventHandler, public cMapContext {
  public:
    cTest(cStatusBar* statusBar, cTestDisplay* display);
    // The questions and browse mode go first, the shared context after them.
    ~cTest() override;

    // --- virtual operations ---
    virtual cQuestion* NextQuestion() = 0;
    virtual void ShowScore() = 0;
    virtual bool SelectQuestions() = 0;
    virtual int16_t QuestionsRequested() = 0;
    virtual void BuildQuestions();
    // The program speaks another language now: the cities' labels, the questions' prompts and
    // choices and the status text follow, and the display repaints.
    virtual void LanguageChanged();

    // --- the run of a test ---
    bool StartTest();
    void StopTest();
    void AskNext();
    void AnswerGiven(bool right);
    void DelayElapsed();
    void ResetQuestions();
    void RestoreTutor();
    // Ends what the last answer left running, the flashing of the right answer or the pause,
    // and takes every question off, so that nothing of a stopped test reaches the next one.
    void EndFeedback();

    // A test is in progress: from its start until it ends or is stopped.
    bool Running = false;
    cQuestion* CurrentQuestion = nullptr;
    cQuestionList Questions;
    std::unique_ptr<xArrayIteratorRandom<std::unique_ptr<cQuestion>>> QuestionIterator;
    xBoundCallback<> FinishedCallback;
    std::unique_ptr<cTutorController> Tutor;
    int16_t AskedCount = 0;
    xNotifyPoint<cTest> DelayNotify;
};
