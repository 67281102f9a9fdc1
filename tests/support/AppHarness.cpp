#include "tests/support/AppHarness.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"

namespace test {

std::string StaticText(TDialog* dialog, int id) {
    auto* s = dynamic_cast<TStatic*>(dialog->ChildWithId(id));
    return s ? s->GetText() : "(no control " + std::to_string(id) + ")";
}

// The settings file is used only in a folder no one else may write to, whatever the umask: the
// scratch folder is the user's alone.
AppHarness::AppHarness() : Harness(TarnwickIdentity()), settings_(dir_.Path() / "Tarnwick.ini") {
    SettingsProfile.SetFileName(settings_.string());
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
    // The start-up waits in the About box until it is closed: Enter presses its OK.
    if (plat::TheWindowManager().ModalDepth() > 0) Key(plat::KeyEnter);
    // ... and its sound plays out, so that a test starts in silence.
    const auto& log = Backend().SoundLog();
    if (!log.empty() && log.back().kind == plat::SoundLogEntry::Play) {
        constexpr size_t rate = plat::kAudioRate;
        uint32_t end =
            log.back().time + static_cast<uint32_t>((log.back().samples * 1000 + rate - 1) / rate);
        if (static_cast<int32_t>(end - Now()) > 0) Advance(end - Now());
    }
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
    for (cButton* b :
         {f->CommandBar->StartButton, f->CommandBar->ScoreButton, f->CommandBar->HelpButton,
          f->CommandBar->AboutButton, f->CommandBar->ExitButton})
        if (b->GetText() == text) return plat::Rect(b->GetWindowRect());
    return {};
}

void AppHarness::ClickButton(const std::string& text) {
    plat::Rect r = ButtonRect(text);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void AppHarness::ClickChild(const TWindow* w, int dx, int dy) {
    TRect r = w->GetWindowRect();
    Click(dx < 0 ? (r.left + r.right) / 2 : r.left + dx,
          dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy);
}

}  // namespace test
