// The main frame: the command bar on top, the display as its client, the staged start-up in
// idle time and the five commands.
#pragma once

#include <cstdint>
#include <memory>

#include "app/CommandBar.h"
#include "app/TestDialogs.h"
#include "context/Edition.h"
#include "context/TestDisplay.h"
#include "engine/Forward.h"
#include "framework/Frame.h"

class cMainWindow : public TDecoratedFrame {
  public:
    cMainWindow(TWindow* parent, const char* title, cEdition europe = cEdition::Europe1993);
    // The test goes first: its drawing context is on the display.
    ~cMainWindow() override;

    virtual void CmExit();
    virtual void CmStartStop();
    virtual void CmScore();
    virtual void CmHelp() = 0;
    virtual void CmAbout();
    virtual void TestFinished();
    virtual cTest* CreateTest() = 0;
    // The list of languages: the one picked is spoken from now on and kept for the next runs.
    virtual void CmLanguage();
    // Everything shown in the language in use now: the bar, the test, the screen.
    virtual void LanguageChanged();

    void SetupWindow() override;
    // F1, from the frame, its children and the dialogs it owns: the help command.
    void EvHelp() override;
    bool CanClose() override;
    bool IdleAction(long idleCount) override;

    cTestDisplay* TestDisplay;
    cCommandBar* CommandBar = nullptr;
    std::unique_ptr<cTest> Test;
    // The start/end button starts a test (true) or ends the one running (false).
    bool ReadyToStart = true;
    // The start-up in idle time: show the frame, make the test and show the About box as the
    // splash, repaint once more; then it is done.
    enum class eStartup { ShowFrame, CreateTest, Repaint, Done };
    eStartup StartupStep = eStartup::ShowFrame;
    // The edition of the map and facts this run shows; the test and the About box take it.
    cEdition Europe;
    // The start button's text as it stands, in English: "start test", "end test", "Start Test".
    const char* StartText = "start test";

  protected:
    void SetStartText(const char* text);
};

class cTarnwickWindow : public cMainWindow {
  public:
    // `colourSafe`: the map lights in the colour-safe palette.
    cTarnwickWindow(TWindow* parent, const char* title, cEdition europe = cEdition::Europe1993,
                    bool colourSafe = false);

    void CmStartStop() override;
    void CmHelp() override;
    cTest* CreateTest() override;

    // The selection and score dialogs the test runs.
    cTarnwickDialogs Dialogs;

  private:
    bool colourSafe_;
};
