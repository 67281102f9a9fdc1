// The base of every question: its prompt, its category, its verdict, and the callback that
// tells the test.
#pragma once

#include <cstdint>
#include <string>

#include "app/NotifyPoint.h"
#include "framework/EventHandler.h"

class cQuestion : public TEventHandler {
public:
    cQuestion();

    virtual std::string& GetPrompt() = 0;
    virtual void Ask() = 0;

    template <class T>
    void SetAnswerCallback(T* target, void (T::*member)(bool)) {
        Answer.Set(target, member);
    }
    void ClearAnswerCallback() { Answer.Clear(); }
    // Tell the verdict (true when State is 0) to whoever holds the callback, if anyone.
    void ReportAnswer();

    std::string Prompt;
    std::string Category;
    // 2 not asked, 0 answered right, 1 answered wrong.
    int16_t State = 2;
    xBoundCallback<bool> Answer;
};
