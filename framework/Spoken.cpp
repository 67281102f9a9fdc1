#include "framework/Spoken.h"

#include <algorithm>

#include "framework/Controls.h"
#include "platform/core/WindowManager.h"

namespace {

// The window's showing controls and texts, in the order the window holds them. A dialog the
// window owns is a window of its own on the screen, and speaks as one.
void Describe(const TWindow& w, plat::SpokenWindow& out) {
    using Kind = plat::SpokenControl::Kind;
    for (const TWindow* c : w.Children()) {
        if (!c->IsCreated() || !c->IsWindowVisible() || c->GetHandle()->IsTopLevel()) continue;
        plat::SpokenControl s;
        s.rect = plat::Rect(c->GetWindowRect());
        if (auto* text = dynamic_cast<const TStatic*>(c)) {
            s.text = text->GetText();
            if (s.text.empty()) continue;
        } else if (auto* box = dynamic_cast<const TCheckBox*>(c)) {
            s.kind = Kind::CheckBox;
            s.text = box->Title;
            s.checked = box->GetCheck() == BF_CHECKED;
        } else if (auto* button = dynamic_cast<const TButton*>(c)) {
            s.kind = Kind::Button;
            s.text = button->GetText();
        } else if (auto* slider = dynamic_cast<const THSlider*>(c)) {
            s.kind = Kind::Slider;
            s.value = slider->GetPosition();
            slider->GetRange(s.min, s.max);
            s.text = slider->SpokenText();
        } else {
            if (!c->SpokenText().empty()) {
                s.text = c->SpokenText();
                out.controls.push_back(s);
            }
            Describe(*c, out);
            continue;
        }
        out.controls.push_back(s);
    }
}

}  // namespace

std::vector<plat::SpokenWindow> DescribeWindows() {
    std::vector<plat::SpokenWindow> windows;
    plat::WindowManager& system = plat::TheWindowManager();
    for (plat::Window* top : system.TopLevels()) {
        if (!top->IsVisible() || !top->Handler()) continue;
        auto* w = dynamic_cast<TWindow*>(top->Handler());
        plat::SpokenWindow out;
        if (!w) {
            // A window of the platform's own (the help) speaks for itself.
            if (top->Handler()->Describe(out)) windows.push_back(std::move(out));
            continue;
        }
        out.title = w->Title;
        out.dialog = top != system.MainWindow();
        // A dialog without a caption (the About box) goes by the program's name.
        if (out.title.empty() && out.dialog && system.MainWindow())
            if (auto* main = dynamic_cast<TWindow*>(system.MainWindow()->Handler()))
                out.title = main->Title;
        if (!w->SpokenText().empty()) {
            plat::SpokenControl text;
            text.text = w->SpokenText();
            out.controls.push_back(text);
        }
        Describe(*w, out);
        std::stable_sort(out.controls.begin(), out.controls.end(),
                         [](const plat::SpokenControl& a, const plat::SpokenControl& b) {
                             return a.rect.top != b.rect.top ? a.rect.top < b.rect.top
                                                             : a.rect.left < b.rect.left;
                         });
        windows.push_back(std::move(out));
    }
    return windows;
}
