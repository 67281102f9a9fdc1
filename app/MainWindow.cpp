#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/DisplaySettings.h"
#include "app/LanguageDialog.h"
#include "app/Languages.h"
#include "context/MapContext.h"
#include "engine/Test.h"
#include "framework/Application.h"
#include "platform/core/Platform.h"
#include "platform/help/HelpService.h"
#include "platform/text/Translate.h"
#include "questions/TarnwickTest.h"

cMainWindow::cMainWindow(TWindow* parent, const char* title, cEdition europe)
    : TDecoratedFrame(parent, title, new cTestDisplay(), false),
      TestDisplay(static_cast<cTestDisplay*>(GetClientWindow())),
      Europe(europe) {
    // Of the old style only the class's lowest bit stays. Border, system menu and minimize
    // box: no maximize box, no sizing border, and without the clip-children style, so that
    // invalidating the frame invalidates its children.
    Attr.Style = (Attr.Style & kClassStyleBit0) | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX;
}

// The help window's button calls this window: it goes with it.
cMainWindow::~cMainWindow() {
    if (plat::Initialized()) plat::Current().Help().SetProgramButton({}, {});
}

void cMainWindow::SetupWindow() {
    CommandBar = new cCommandBar(this, new TGadgetWindowFont(13, false, false));
    struct Command {
        cButton* button;
        void (cMainWindow::*member)();
    };
    const Command commands[] = {
        {CommandBar->StartButton, &cMainWindow::CmStartStop},
        {CommandBar->ScoreButton, &cMainWindow::CmScore},
        {CommandBar->HelpButton, &cMainWindow::CmHelp},
        {CommandBar->AboutButton, &cMainWindow::CmAbout},
        {CommandBar->ExitButton, &cMainWindow::CmExit},
    };
    for (const Command& c : commands)
        c.button->SetPressNotify(new xNotifyPoint<cMainWindow>(this, c.member), true);
    Insert(*CommandBar, TDecoratedFrame::Top);
    // The keyboard comes to the buttons after the map's areas.
    TestDisplay->SetKeyButtons({CommandBar->StartButton, CommandBar->ScoreButton,
                                CommandBar->HelpButton, CommandBar->AboutButton,
                                CommandBar->ExitButton});
    SetIcon(GetModule(), 1905);
    TDecoratedFrame::SetupWindow();
    // The list of languages is a button of the help window, where a pupil who cannot read the
    // language in use still looks first.
    plat::Current().Help().SetProgramButton(N_("Language"), [this] { CmLanguage(); });
}

void cMainWindow::CmLanguage() {
    std::string chosen;
    {
        cLanguageDialog dialog(this, plat::Current().Language());
        dialog.Execute();
        chosen = dialog.Chosen();
    }
    if (chosen.empty() || chosen == plat::Current().Language()) return;
    KeepLanguage(UseLanguage(chosen));
    LanguageChanged();
}

void cMainWindow::LanguageChanged() {
    if (CommandBar) CommandBar->LanguageChanged(StartText);
    if (Test) Test->LanguageChanged();
    Invalidate(true);
}

void cMainWindow::SetStartText(const char* text) {
    StartText = text;
    CommandBar->StartButton->SetText(plat::Tr(text).c_str());
}

void cMainWindow::EvHelp() {
    CmHelp();
}

bool cMainWindow::CanClose() {
    return true;
}

// The staged start-up: one step per call, "more idle work" every time.
bool cMainWindow::IdleAction(long) {
    switch (StartupStep) {
        case eStartup::ShowFrame:
            StartupStep = eStartup::CreateTest;
            MoveWindow(0, 0, 640, 480);
            Show(SW_SHOW);
            SetCursor(nullptr, IDC_WAIT);
            break;
        case eStartup::CreateTest:
            StartupStep = eStartup::Repaint;
            SetCursor(nullptr, IDC_WAIT);
            Test.reset(CreateTest());
            SetCursor(nullptr, IDC_ARROW);
            CmAbout();
            Invalidate(true);
            break;
        case eStartup::Repaint:
            StartupStep = eStartup::Done;
            Invalidate(true);
            break;
        case eStartup::Done:
            break;
    }
    return true;
}

void cMainWindow::CmExit() {
    CloseWindow(0);
}

// Presses that come before the test exists (between the first two start-up steps) are
// ignored. A test of no questions completes inside StartTest: the button then stays as its
// completion left it.
void cMainWindow::CmStartStop() {
    if (!Test) return;
    if (ReadyToStart) {
        if (Test->StartTest() && Test->Running) {
            SetStartText(N_("end test"));
            ReadyToStart = false;
        }
    } else {
        SetStartText(N_("start test"));
        ReadyToStart = true;
        Test->StopTest();
    }
}

void cMainWindow::CmScore() {
    if (Test) Test->ShowScore();
}

void cMainWindow::CmAbout() {
    cAboutDialog(this, nullptr, Europe).Execute();
}

void cMainWindow::TestFinished() {
    SetStartText(N_("Start Test"));
    ReadyToStart = true;
}

cTarnwickWindow::cTarnwickWindow(TWindow* parent, const char* title, cEdition europe,
                                 bool colourSafe)
    : cMainWindow(parent, title, europe), colourSafe_(colourSafe) {}

// The completion is told to the frame from the first test on, also one that completes
// inside the start command.
void cTarnwickWindow::CmStartStop() {
    if (Test)
        Test->FinishedCallback.Set(static_cast<cMainWindow*>(this), &cMainWindow::TestFinished);
    cMainWindow::CmStartStop();
}

void cTarnwickWindow::CmHelp() {
    plat::WinHelp(GetHandle(), "Tarnwick.hlp", plat::HELP_INDEX, 0);
}

// The map's look and edition are the run's, set before the test opens the map on the display.
cTest* cTarnwickWindow::CreateTest() {
    cMapContext::SetColourSafe(colourSafe_);
    cMapContext::Edition = Europe;
    auto* test = new cTarnwickTest(CommandBar, TestDisplay);
    test->Dialogs = &Dialogs;
    return test;
}
