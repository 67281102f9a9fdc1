// The whole program on the headless backend, with its settings file in a folder of the
// test's own, and what a user reads off the screen that is not pixels: the status text.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Forward.h"
#include "framework/Forward.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace test {

// The dialog of this kind that shows now, or nullptr when none does.
template <class D>
D* OpenDialog() {
    for (plat::Window* w : plat::TheWindowManager().TopLevels())
        if (auto* d = dynamic_cast<D*>(w->Handler()); d && w->IsVisible()) return d;
    return nullptr;
}

// The text of the dialog's static control of that id, or a note that it has none.
std::string StaticText(TDialog* dialog, int id);

class AppHarness : public Harness {
  public:
    AppHarness();

    // Start the program; `makeApp` replaces the application object (to record commands).
    void StartProgram(std::function<cApplication*()> makeApp = {});
    // Run the start-up to its end (the About box, when there is one, is closed with OK).
    void StartAndSettle(std::function<cApplication*()> makeApp = {});

    cMainWindow* Frame() const;
    std::string StatusText() const;
    // The settings file the program reads and writes in this test.
    const std::filesystem::path& SettingsFile() const { return settings_; }

    // The screen rectangle of a button of the command bar by its text.
    plat::Rect ButtonRect(const std::string& text) const;
    void ClickButton(const std::string& text);
    // A click on a window of the program: (dx, dy) from its top-left, its middle where negative.
    void ClickChild(const TWindow* w, int dx = -1, int dy = -1);

  private:
    TempDir dir_;
    std::filesystem::path settings_;
    cApplication* app_ = nullptr;
};

}  // namespace test
