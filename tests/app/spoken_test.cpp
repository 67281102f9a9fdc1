// The program in words, as a screen reader has it: the status line read out when it changes (a
// hover, a question's prompt at once, the verdict), each dialog read out as it opens and
// described with its controls, the details view's facts; and a whole test taken by operating
// the described controls alone, as a screen reader does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/SelectQuestionDialog.h"
#include "geo/ProvinceArea.h"
#include "platform/core/WindowManager.h"
#include "tests/support/ProgramTest.h"

namespace {

using test::OpenDialog;
using Kind = plat::SpokenControl::Kind;

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

class Spoken : public test::ProgramTest {
  protected:
    const plat::SpokenScreen& Screen() { return h.Backend().Spoken(); }
    std::string LastReadOut() {
        const auto& r = h.Backend().ReadOut();
        return r.empty() ? std::string() : r.back();
    }
    const plat::SpokenWindow* Dialog() {
        for (const plat::SpokenWindow& w : Screen().windows)
            if (w.dialog) return &w;
        return nullptr;
    }
    // The control of that kind and text in the window in front (the dialog, else the main
    // window), or null.
    const plat::SpokenControl* Find(Kind kind, const std::string& text) {
        for (auto it = Screen().windows.rbegin(); it != Screen().windows.rend(); ++it)
            for (const plat::SpokenControl& c : it->controls)
                if (c.kind == kind && c.text == text) return &c;
        return nullptr;
    }
    // What a screen reader does to a control: a press, or a slider set to the value.
    void Act(Kind kind, const std::string& text, int value = 0) {
        const plat::SpokenControl* c = Find(kind, text);
        ASSERT_NE(c, nullptr) << text;
        plat::Event e;
        e.type = plat::EventType::Act;
        e.x = (c->rect.left + c->rect.right) / 2;
        e.y = (c->rect.top + c->rect.bottom) / 2;
        e.value = value;
        h.Backend().Push(e);
        h.RunUntilIdle();
    }
};

TEST_F(Spoken, AHoverIsReadOutAndTheCommandBarsButtonsAreThere) {
    const plat::Point austria = InCountry("Austria");
    h.Move(austria.x, austria.y);
    EXPECT_EQ(LastReadOut(), "Austria - Click left button for details");
    EXPECT_EQ(Screen().live, "Austria - Click left button for details");
    EXPECT_EQ(Dialog(), nullptr);
    for (const char* b : {"start test", "score", "help", "about", "exit"})
        EXPECT_NE(Find(Kind::Button, b), nullptr) << b;
}

TEST_F(Spoken, TheDetailsFactsAreReadOutAsTheViewOpensAndDescribedWhileItIsOpen) {
    const plat::Point andorra = InCountry("Andorra");
    h.Click(andorra.x, andorra.y);
    const std::string facts = LastReadOut();
    EXPECT_TRUE(StartsWith(facts, "Andorra. Capital: Andorra la Vella. Languages: ")) << facts;
    EXPECT_NE(facts.find(". Monetary Unit: "), std::string::npos) << facts;
    EXPECT_NE(facts.find(". Area (sq. miles): "), std::string::npos) << facts;
    EXPECT_NE(Find(Kind::Text, facts), nullptr);
    // OK, pressed as a screen reader presses it: the map again, the facts gone.
    Act(Kind::Button, "OK");
    EXPECT_FALSE(cProvinceArea::OkButton->IsWindowVisible());
    EXPECT_EQ(Find(Kind::Text, facts), nullptr);
}

TEST_F(Spoken, AWholeTestTakenThroughTheDescribedControls) {
    Act(Kind::Button, "start test");
    auto* d = OpenDialog<cSelectQuestionDialog>();
    ASSERT_NE(d, nullptr);
    const plat::SpokenWindow* w = Dialog();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title, "Select Which Questions To Include");
    // The dialog's controls are its own, not said again as the main window's.
    for (const plat::SpokenWindow& other : Screen().windows)
        if (!other.dialog) {
            for (const plat::SpokenControl& c : other.controls)
                EXPECT_NE(c.kind, Kind::CheckBox) << c.text;
        }
    EXPECT_TRUE(StartsWith(LastReadOut(), "Select Which Questions To Include. "));
    const plat::SpokenControl* water = Find(Kind::CheckBox, "Include Bodies Of Water Questions");
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->checked);
    // Every box but the countries' unchecked, the count to 2.
    for (const char* box :
         {"Include Bodies Of Water Questions", "Include Capital City Questions",
          "Include Languages Spoken Questions", "Include Monetary Unit Questions"})
        Act(Kind::CheckBox, box);
    EXPECT_FALSE(Find(Kind::CheckBox, "Include Bodies Of Water Questions")->checked);
    const plat::SpokenControl* slider = nullptr;
    for (const plat::SpokenControl& c : Dialog()->controls)
        if (c.kind == Kind::Slider) slider = &c;
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value, 25);
    Act(Kind::Slider, slider->text, 2);
    EXPECT_EQ(d->CountSlider->GetPosition(), 2);
    EXPECT_NE(Find(Kind::Text, "2"), nullptr);  // the count beside it
    Act(Kind::Button, "OK");
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);

    // Each prompt is read out whole as its typing begins; each answer's verdict follows (a
    // wrong one after the right answer has flashed).
    const std::string prompt = LastReadOut();
    ASSERT_FALSE(prompt.empty());
    EXPECT_NE(h.StatusText(), prompt);  // still being typed
    h.Advance(3000);
    EXPECT_EQ(h.StatusText(), prompt);
    const auto& readOut = h.Backend().ReadOut();
    for (int question = 0; question < 2; ++question) {
        SCOPED_TRACE(question);
        const size_t before = readOut.size();
        const plat::Point austria = InCountry("Austria");
        h.Click(austria.x, austria.y);
        h.Advance(10000);
        ASSERT_GT(readOut.size(), before);
        EXPECT_TRUE(readOut[before] == "Right" || readOut[before] == "Wrong") << readOut[before];
    }
    // The end: "Test Completed", then the score, row by row.
    const std::string score = LastReadOut();
    EXPECT_TRUE(StartsWith(score, "Test Completed. ")) << score;
    EXPECT_NE(score.find("CATEGORY CORRECT INCORRECT SCORE. Country questions "), std::string::npos)
        << score;
    ASSERT_NE(Dialog(), nullptr);
    Act(Kind::Button, "OK");
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
    EXPECT_EQ(Dialog(), nullptr);
}
