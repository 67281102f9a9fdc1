// The application object: instance initialisation, the main window and the message loop.
#pragma once

#include "framework/Forward.h"
#include "framework/Module.h"
#include "platform/core/Platform.h"

// The platform in use keeps the one application object (plat::Platform::Application), from its
// construction to its destruction.
class TApplication : public TModule, public plat::ApplicationObject {
  public:
    explicit TApplication(const char* name = nullptr, TModule* module = nullptr);
    ~TApplication() override;

    // Instance initialisation, then the message loop until the main window closes; the status.
    virtual int Run();
    virtual bool InitInstance();
    virtual void InitMainWindow();
    // Called by the message loop when its queue has emptied after a message; asks the main
    // window. The loop then waits for the next message whatever the answer: the program's
    // start-up, which always answers "more", moves on with the paints each of its steps asks
    // for, and a program at rest uses no CPU.
    virtual bool IdleAction(long idleCount);
    virtual int MessageLoop();
    // Dispatch every message already waiting; return as soon as the queue is empty.
    void PumpWaitingMessages();

    TFrameWindow* GetMainWindow() const { return mainWindow_; }
    void SetMainWindow(TFrameWindow* window) { mainWindow_ = window; }
    // Switch on the styled dialog controls. Every control of this framework is drawn in that
    // style already, so there is nothing left to switch.
    void EnableBWCC(bool /*enable*/ = true) {}

    // The show command of the main window.
    int nCmdShow;

    // The application object of the platform in use, or null.
    static TApplication* Current();

  private:
    TFrameWindow* mainWindow_ = nullptr;
};
