#include "framework/Application.h"

#include "framework/Frame.h"
#include "framework/Spoken.h"
#include "platform/core/Loop.h"
#include "platform/core/WindowManager.h"

TApplication* TApplication::Current() {
    if (!plat::Initialized()) return nullptr;
    return static_cast<TApplication*>(plat::Current().Application());
}

TApplication::TApplication(const char*, TModule* module)
    : TModule(module ? *module : TModule::Program()), nCmdShow(SW_SHOWNORMAL) {
    if (plat::Initialized()) {
        plat::Current().SetApplication(this);
        plat::TheWindowManager().SetDescriber(DescribeWindows);
    }
}

TApplication::~TApplication() {
    delete mainWindow_;
    if (plat::Initialized() && plat::Current().Application() == this) {
        plat::Current().SetApplication(nullptr);
        plat::TheWindowManager().SetDescriber({});
    }
}

int TApplication::Run() {
    if (!InitInstance()) return 1;
    return MessageLoop();
}

bool TApplication::InitInstance() {
    InitMainWindow();
    if (!mainWindow_) return false;
    if (!mainWindow_->Create()) return false;
    mainWindow_->Show(nCmdShow);
    return true;
}

void TApplication::InitMainWindow() {}

bool TApplication::IdleAction(long idleCount) {
    return mainWindow_ && mainWindow_->IsCreated() && mainWindow_->IdleAction(idleCount);
}

int TApplication::MessageLoop() {
    return plat::RunMessageLoop([this](long idleCount) { IdleAction(idleCount); });
}

void TApplication::PumpWaitingMessages() {
    plat::TheWindowManager().PumpWaitingMessages();
}
