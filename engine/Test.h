// The test engine: the one test object, and the shared map context that every other part
// draws, plays and shows text through (its static members).
#pragma once

#include <cstdint>
#include <vector>

#include "app/NotifyPoint.h"
#include "framework/EventHandler.h"
#include "framework/Gdi.h"

class cArea;
class cProvinceArea;
class cWaterArea;
class cQuestion;
class cSound;
class cStatusBar;
class cTestDisplay;
class cTutorController;
template <class T>
class xArrayIteratorRandom;

class cTest : public TEventHandler {
public:
    cTest(cStatusBar* statusBar, cTestDisplay* display);
    ~cTest() override;

    // --- the shared map context ---
    static cTestDisplay* Display;
    static cStatusBar* StatusBar;
    static TClientDC* DC;
    static std::vector<cArea*>* Areas;
    static std::vector<cProvinceArea*>* ProvinceAreas;
    static std::vector<cWaterArea*>* WaterAreas;
    static TBitmap* BackgroundBitmap;
    static TBitmap* BlueDotBitmap;
    static TBitmap* YellowDotBitmap;
    static TBitmap* StarBitmap;
    static TBitmap* CorrectAnswerBitmap;
    static TBitmap* WrongAnswerBitmap;
    static TFont* LabelFont;
    static int16_t SoundAvailable;
    static int16_t AnswerSoundsOn;
    static int16_t InterfaceSoundsOn;
    static cSound* ClickSound;
    static cSound* ZoomSound;
    static cSound* CorrectSound;
    static cSound* WrongSound;
    static cSound* ArrowSound;
    static cSound* NoSound;

    // --- virtual operations ---
    virtual cQuestion* NextQuestion() = 0;
    virtual void ShowScore() = 0;
    virtual bool SelectQuestions() = 0;
    virtual int16_t QuestionsRequested() = 0;
    virtual void BuildQuestions();

    // --- the run of a test ---
    bool StartTest();
    void StopTest();
    void AskNext();
    void AnswerGiven(bool right);
    void DelayElapsed();
    void ResetQuestions();
    void RestoreTutor();

    int16_t Running = 0;
    cQuestion* CurrentQuestion = nullptr;
    std::vector<cQuestion*>* Questions = nullptr;
    xArrayIteratorRandom<cQuestion*>* QuestionIterator = nullptr;
    xBoundCallback<> FinishedCallback;
    cTutorController* Tutor = nullptr;
    int16_t AskedCount = 0;
    xNotifyPoint<cTest> DelayNotify;
};

// The top-left corner that centres the bitmap in the window's outer rectangle; negative
// when the bitmap is the larger. Used as client coordinates.
TPoint CenterBitmap(const TBitmap& bitmap, const TWindow& window);

// The plain map: the background picture copied at (0, 0), nothing highlighted.
void PaintPlainMap(TDC& dc);

// A sunken panel on cTest::DC: light grey, black top and left edges, white bottom and right.
void DrawInsetPanel(const TRect& rect);
