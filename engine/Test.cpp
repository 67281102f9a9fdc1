#include "engine/Test.h"

#include "app/StatusBar.h"
#include "app/TestDisplay.h"
#include "engine/Sound.h"
#include "engine/Tutor.h"
#include "framework/Application.h"
#include "app/Button.h"
#include "geo/Area.h"
#include "geo/ProvinceArea.h"
#include "platform/sound/Sound.h"
#include "questions/Question.h"
#include "questions/RandomIterator.h"

cTestDisplay* cTest::Display = nullptr;
cStatusBar* cTest::StatusBar = nullptr;
TClientDC* cTest::DC = nullptr;
std::vector<cArea*>* cTest::Areas = nullptr;
std::vector<cProvinceArea*>* cTest::ProvinceAreas = nullptr;
std::vector<cWaterArea*>* cTest::WaterAreas = nullptr;
TBitmap* cTest::BackgroundBitmap = nullptr;
TBitmap* cTest::BlueDotBitmap = nullptr;
TBitmap* cTest::YellowDotBitmap = nullptr;
TBitmap* cTest::StarBitmap = nullptr;
TBitmap* cTest::CorrectAnswerBitmap = nullptr;
TBitmap* cTest::WrongAnswerBitmap = nullptr;
TFont* cTest::LabelFont = nullptr;
int16_t cTest::SoundAvailable = 0;
int16_t cTest::AnswerSoundsOn = 0;
int16_t cTest::InterfaceSoundsOn = 0;
cSound* cTest::ClickSound = nullptr;
cSound* cTest::ZoomSound = nullptr;
cSound* cTest::CorrectSound = nullptr;
cSound* cTest::WrongSound = nullptr;
cSound* cTest::ArrowSound = nullptr;
cSound* cTest::NoSound = nullptr;

// Later steps rely on earlier ones.
cTest::cTest(cStatusBar* statusBar, cTestDisplay* display) : DelayNotify(this, &cTest::DelayElapsed) {
    DC = new TClientDC(*display);
    Areas = new std::vector<cArea*>();
    Areas->reserve(86);
    ProvinceAreas = new std::vector<cProvinceArea*>();
    ProvinceAreas->reserve(61);
    WaterAreas = new std::vector<cWaterArea*>();
    WaterAreas->reserve(26);
    const TModule& module = *display->GetModule();
    BackgroundBitmap = new TBitmap(module, "BITMAP_BACKGROUND");
    BlueDotBitmap = new TBitmap(module, "BITMAP_BLUEDOT");
    YellowDotBitmap = new TBitmap(module, "BITMAP_YELLDOT");
    StarBitmap = new TBitmap(module, "BITMAP_STAR");
    CorrectAnswerBitmap = new TBitmap(module, "BITMAP_CORRECT_ANSWER");
    WrongAnswerBitmap = new TBitmap(module, "BITMAP_WRONG_ANSWER");
    StatusBar = statusBar;
    Display = display;
    LabelFont = new TGadgetWindowFont(11, false, false);

    // The sound system is usable with multimedia versions 1.0, 1.1 and 3.10 only.
    uint16_t version = plat::mmsystemGetVersion();
    SoundAvailable = (version == 0x0100 || version == 0x0101 || version == 0x030A) ? 1 : 0;
    if (SoundAvailable) {
        AnswerSoundsOn = 1;
        InterfaceSoundsOn = 1;
        ClickSound = new cSound("SOUND_CLICK", &module);
        ZoomSound = new cSound("SOUND_ZOOM", &module);
        CorrectSound = new cSound("SOUND_CORRECT", &module);
        WrongSound = new cSound("SOUND_WRONG", &module);
        ArrowSound = new cSound("SOUND_ARROW", &module);
        NoSound = new cSound("SOUND_NOSOUND", &module);
    }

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
    delete Areas;
    delete ProvinceAreas;
    delete WaterAreas;
    for (cSound** s : {&ClickSound, &ZoomSound, &CorrectSound, &WrongSound, &ArrowSound, &NoSound}) {
        delete *s;
        *s = nullptr;
    }
    for (TBitmap** b : {&BackgroundBitmap, &BlueDotBitmap, &YellowDotBitmap, &StarBitmap,
                        &CorrectAnswerBitmap, &WrongAnswerBitmap}) {
        delete *b;
        *b = nullptr;
    }
    delete LabelFont;
    delete DC;
    Areas = nullptr;
    ProvinceAreas = nullptr;
    WaterAreas = nullptr;
    LabelFont = nullptr;
    DC = nullptr;
    Display = nullptr;
    StatusBar = nullptr;
    SoundAvailable = AnswerSoundsOn = InterfaceSoundsOn = 0;
}

void cTest::BuildQuestions() {
    QuestionIterator = new xArrayIteratorRandom<cQuestion*>(*Questions);
}

bool cTest::StartTest() {
    if (!SelectQuestions()) return false;
    if (cProvinceArea::OkButton) cProvinceArea::OkButton->Show(SW_HIDE);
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
    StatusBar->SetText("Test Completed");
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
    if (AnswerSoundsOn) (right ? CorrectSound : WrongSound)->Play(false);
    else plat::MessageBeep(right ? 0 : plat::MB_ICONHAND);
    Display->SetTimerNotify(&DelayNotify, 1000);
}

void cTest::DelayElapsed() {
    Display->SetTimerNotify(nullptr, 0);
    if (Running == 1) AskNext();
}

// The frame that asked for the stop updates its own button: no finished callback here.
void cTest::StopTest() {
    Running = 0;
    RestoreTutor();
    Display->Invalidate(true);
    // A question still being typed out would otherwise write itself over this text.
    StatusBar->StopAnimation();
    StatusBar->SetText("Test Stopped");
    ShowScore();
}

void cTest::RestoreTutor() {
    Display->SetPaintHook(Tutor, &cTutorController::Paint);
    Display->SetLeftButtonHook(Tutor, &cTutorController::LeftButtonDown);
    Display->SetMouseMoveHook(Tutor, &cTutorController::MouseMove);
}

TPoint CenterBitmap(const TBitmap& bitmap, const TWindow& window) {
    TRect r = window.GetWindowRect();
    return {(r.Width() - bitmap.Width()) / 2, (r.Height() - bitmap.Height()) / 2};
}

void PaintPlainMap(TDC& dc) {
    TMemoryDC mem(dc);
    mem.SelectObject(*cTest::BackgroundBitmap);
    dc.BitBlt(0, 0, cTest::BackgroundBitmap->Width(), cTest::BackgroundBitmap->Height(), mem, 0, 0);
}

void DrawInsetPanel(const TRect& r) {
    TDC& dc = *cTest::DC;
    const plat::COLORREF grey = plat::RGB(192, 192, 192);
    plat::Brush oldBrush = dc.SelectBrush(plat::Brush::Solid(grey));
    plat::Pen oldPen = dc.SelectPen(plat::Pen::Solid(grey));
    dc.Rectangle(r);
    dc.SelectPen(plat::Pen::Solid(plat::RGB(0, 0, 0)));
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.SelectPen(plat::Pen::Solid(plat::RGB(255, 255, 255)));
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}
