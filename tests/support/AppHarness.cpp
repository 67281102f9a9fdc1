#include "tests/support/AppHarness.h"

#include <unistd.h>

#include "app/Application.h"
#include "app/MainWindow.h"

namespace test {

AppHarness::AppHarness() {
    dir_ = std::filesystem::temp_directory_path() /
           ("tarnwick-test-" + std::to_string(::getpid()) + "-" +
            std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    settings_ = dir_ / "Tarnwick.ini";
    SettingsProfile.SetFileName(settings_.string());
}

AppHarness::~AppHarness() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void AppHarness::StartProgram(std::function<cApplication*()> makeApp) {
    Start([this, makeApp] {
        app_ = makeApp ? makeApp() : new cTarnwickApplication();
        int status = app_->Run();
        delete app_;
        app_ = nullptr;
        return status;
    });
}

void AppHarness::StartAndSettle(std::function<cApplication*()> makeApp) {
    StartProgram(std::move(makeApp));
    RunUntilIdle();
}

cMainWindow* AppHarness::Frame() const {
    return app_ ? dynamic_cast<cMainWindow*>(app_->GetMainWindow()) : nullptr;
}

std::string AppHarness::StatusText() const {
    cMainWindow* f = Frame();
    return f && f->CommandBar ? f->CommandBar->GetText() : std::string();
}

plat::Rect AppHarness::ButtonRect(const std::string& text) const {
    cMainWindow* f = Frame();
    if (!f || !f->CommandBar) return {};
    for (cButton* b : {f->CommandBar->StartButton, f->CommandBar->ScoreButton, f->CommandBar->HelpButton,
                       f->CommandBar->AboutButton, f->CommandBar->ExitButton})
        if (b->GetText() == text) return b->GetWindowRect();
    return {};
}

void AppHarness::ClickButton(const std::string& text) {
    plat::Rect r = ButtonRect(text);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace test
