// The base of every question: its prompt, its category, its verdict, and the callback that
// tells the test; and the three mechanisms every kind uses alike: hover tracking over its
// candidates, judging a click, flashing the right answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "context/NotifyPoint.h"
#include "framework/EventHandler.h"
#include "geo/Forward.h"

class cQuestion : public TEventHandler {
  public:
    // Where a question stands in the current test; the values are those the score counts by.
    enum class eState : int16_t { Right = 0, Wrong = 1, NotAsked = 2 };

    cQuestion();

    virtual std::string& GetPrompt() = 0;
    virtual void Ask() = 0;

    template <class T>
    void SetAnswerCallback(T* target, void (T::*member)(bool)) {
        Answer.Set(target, member);
    }
    void ClearAnswerCallback() { Answer.Clear(); }
    // Tell the verdict (true when State is Right) to whoever holds the callback, if anyone.
    void ReportAnswer();
    // The program speaks another language now: the prompt is built anew when next asked for,
    // and what the kind shows is made in the new language.
    virtual void LanguageChanged();
    // Take the question off when its test stops or the next one starts: a flashing under way
    // ends (its timer and its step count), and nobody is told a verdict any more.
    void Withdraw();

    std::string Prompt;
    std::string Category;
    eState State = eState::NotAsked;
    xBoundCallback<bool> Answer;

  protected:
    // The prompt, built once: the kind's sentence (with one %s) in the language in use, filled with
    // the form of the name that it needs (ShownForm of `form`, else the name shown alone as a
    // `kind`).
    std::string& BuildPrompt(const char* sentence, const char* form, const char* kind,
                             const std::string& name);
    // Type the prompt out, take the display's three hooks and the keyboard's candidates (the
    // kind's KeyCandidates()), repaint the display.
    template <class T>
    void PutUp(T* self, bool erase) {
        PutUpText();
        BindHooks(self, &T::LeftButtonDown, &T::Paint, &T::MouseMove);
        InvalidateDisplay(erase);
    }
    // The first click on a candidate: the target decides. A right answer reports at once; a
    // wrong one returns true and the kind flashes the target.
    bool JudgeClick(bool onCandidate, bool onTarget);
    // The same for a click among the kind's candidates, which the target (null: none) decides;
    // after a wrong one the candidate lit under the pointer goes back to its own look, so that
    // only the right answer flashes.
    template <class T>
    bool JudgeAmong(int16_t& hover, const std::vector<T*>& candidates, cArea* target, int16_t x,
                    int16_t y);
    // One step of showing the right answer: five flashes at 400 ms, then the verdict.
    void FlashStep(int16_t& flashCount, cNotifyPoint& notify, cArea& target);
    // The kind's flashing ends where it stands; kinds that flash end theirs with StopFlashing.
    virtual void EndFlash() {}
    void StopFlashing(int16_t& flashCount, cNotifyPoint& notify);

  private:
    void PutUpText();
    template <class T, class L, class P, class M>
    void BindHooks(T* self, L left, P paint, M move);
    void InvalidateDisplay(bool erase);
};

// Hover tracking: the candidate under the pointer is highlighted with a click sound; the one
// left is drawn normal again. Null entries (removed choices) never match.
template <class T>
void TrackHover(int16_t& hover, const std::vector<T*>& candidates, int16_t x, int16_t y);

// After a wrong answer: the candidate lit under the pointer, the wrong pick, goes back to its
// own look, so that only the right answer flashes; nothing is lit any more.
template <class T>
void Unlight(int16_t& hover, const std::vector<T*>& candidates);

#include "engine/QuestionImpl.h"
