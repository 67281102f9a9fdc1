// The framework's dialogs as a user meets them: templates in dialog units, the caption bar and
// border, the controls of a template and those bound to it, Enter and Escape, the modal run that
// disables the frame, and the controls themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "platform/core/WindowManager.h"
#include "tests/support/AppHarness.h"

namespace {

using test::OpenDialog;

std::function<void(TWindow*)> g_run;  // what the score button does in these tests
std::vector<int> g_results;
std::vector<std::string> g_commands;  // what the bound dialog heard, kept beyond its life

class DialogWindow : public cTarnwickWindow {
  public:
    DialogWindow() : cTarnwickWindow(nullptr, "Tarnwick") {}
    void CmScore() override {
        if (g_run) g_run(this);
    }
};

class DialogApp : public cApplication {
  public:
    void InitMainWindow() override { SetMainWindow(new DialogWindow()); }
};

// The choice-of-questions template with two controls bound to it, a slider of its own, and
// every command recorded.
class BoundDialog : public TDialog {
  public:
    explicit BoundDialog(TWindow* parent) : TDialog(parent, 7300), Commands(g_commands) {
        Commands.clear();
        Countries = new TCheckBox(this, 7301);
        Count = new TStatic(this, 7310);
    }
    void SetupWindow() override {
        Slider = new THSlider(this, 7309, 30, 245, 378, 24);
        TDialog::SetupWindow();
        Slider->SetRange(1, 183);
        Slider->SetRuler(183, false);
        Slider->SetPosition(25);
    }
    void EvCommand(int id, unsigned code) override {
        Commands.push_back(std::to_string(id) + ":" + std::to_string(code));
        TDialog::EvCommand(id, code);
    }
    TCheckBox* Countries;
    TStatic* Count;
    THSlider* Slider = nullptr;
    std::vector<std::string>& Commands;
};

int BaseX(const plat::Font& f) {
    return (f.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx + 26) / 52;
}

class Dialogs : public ::testing::Test {
  protected:
    test::AppHarness h;
    BoundDialog* bound = nullptr;
    void SetUp() override {
        g_results.clear();
        g_run = nullptr;
        h.StartAndSettle([] { return new DialogApp(); });
    }
    void TearDown() override {
        if (plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEscape);
        if (h.Running()) h.ClickButton("exit");
        g_run = nullptr;
    }
    // Runs the template `id` as a plain dialog from the frame.
    TDialog* Open(int id) {
        g_run = [id](TWindow* frame) {
            TDialog d(frame, id);
            g_results.push_back(d.Execute());
        };
        h.ClickButton("score");
        return OpenDialog<TDialog>();
    }
    BoundDialog* OpenBound() {
        g_run = [this](TWindow* frame) {
            BoundDialog d(frame);
            bound = &d;
            g_results.push_back(d.Execute());
            bound = nullptr;
        };
        h.ClickButton("score");
        return bound;
    }
};

}  // namespace

TEST_F(Dialogs, ATemplateIsLaidOutInDialogUnitsOfItsFontWithACaptionAndBorder) {
    TDialog* d = Open(7300);
    ASSERT_NE(d, nullptr);
    plat::Font font(12);
    int cx = BaseX(font), cy = font.Height();
    EXPECT_EQ(d->BaseUnitX(), cx);
    EXPECT_EQ(d->BaseUnitY(), cy);
    // Placed in the frame's client coordinates; the template's size is the client area's.
    TRect r = d->GetWindowRect();
    EXPECT_EQ(r.left, 13 * cx / 4);
    EXPECT_EQ(r.top, 34 * cy / 8);
    EXPECT_EQ(d->GetClientRect(), TRect(0, 0, 176 * cx / 4, 147 * cy / 8));
    EXPECT_EQ(r.Width(), 176 * cx / 4 + 2 * 4);
    EXPECT_EQ(r.Height(), 147 * cy / 8 + 2 * 4 + TDialog::kCaptionHeight);
    EXPECT_LE(r.right, 640);
    // Its frame on the screen: black outside, the dark blue caption with the title in white.
    EXPECT_EQ(h.Pixel(r.left, r.top + 30), plat::RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(r.left + 6, r.top + 8), plat::RGB(0, 0, 128));
    plat::Surface screen = h.Screen();
    int white = 0;
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top + 4; y < r.top + 4 + TDialog::kCaptionHeight; ++y)
            white += screen.Pixel(x, y) == plat::PixelFromColor(plat::RGB(255, 255, 255));
    EXPECT_GT(white, 100);
    EXPECT_EQ(d->Title, "Select Which Questions To Include");
    // The client area is the dialogs' grey.
    plat::Point c = d->GetHandle()->ClientToScreen({2, d->GetClientRect().Height() - 2});
    EXPECT_EQ(h.Pixel(c.x, c.y), plat::RGB(192, 192, 192));
    // The frame waits, disabled.
    EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 1);
    EXPECT_FALSE(h.Frame()->GetHandle()->IsEnabled());
    h.Key(plat::KeyEscape);
    EXPECT_EQ(g_results, (std::vector<int>{IDCANCEL}));
    EXPECT_TRUE(h.Frame()->GetHandle()->IsEnabled());
    EXPECT_EQ(OpenDialog<TDialog>(), nullptr);
}

TEST_F(Dialogs, TheTemplatesControlsStandWhereItsDialogUnitsSay) {
    TDialog* d = Open(7300);
    ASSERT_NE(d, nullptr);
    struct Expected {
        int id;
        const char* text;
        TRect units;
    };
    for (Expected e :
         {Expected{1, "OK", {10, 128, 74, 17}}, Expected{2, "Cancel", {94, 128, 74, 17}},
          Expected{7301, "Include Country Location Questions", {13, 8, 126, 10}},
          Expected{7307, "Include Monetary Unit Questions", {13, 60, 113, 10}},
          Expected{7310, "25", {110, 85, 18, 8}}}) {
        SCOPED_TRACE(e.id);
        TWindow* c = d->ChildWithId(e.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Title, e.text);
        EXPECT_EQ(TRect(c->GetHandle()->RelativeRect()),
                  d->MapDialogRect(e.units.left, e.units.top, e.units.right, e.units.bottom));
    }
    EXPECT_NE(dynamic_cast<TCheckBox*>(d->ChildWithId(7302)), nullptr);
    EXPECT_NE(dynamic_cast<TStatic*>(d->ChildWithId(7310)), nullptr);
    auto* ok = dynamic_cast<TButton*>(d->ChildWithId(1));
    auto* cancel = dynamic_cast<TButton*>(d->ChildWithId(2));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(ok->IsDefault());
    EXPECT_FALSE(cancel->IsDefault());
    EXPECT_EQ(d->DefaultId(), 1);
    // The two panels lie under everything else; the check boxes show over them.
    const auto& order = d->GetHandle()->Children();
    ASSERT_GE(order.size(), 2u);
    EXPECT_NE(dynamic_cast<TShade*>(order[0]->Handler()), nullptr);
    EXPECT_NE(dynamic_cast<TShade*>(order[1]->Handler()), nullptr);
    TRect box = d->ChildWithId(7301)->GetWindowRect();
    EXPECT_EQ(h.Pixel(box.left + 6, box.top + box.Height() / 2),
              plat::RGB(255, 255, 255));  // the box's inside
    h.Key(plat::KeyEscape);
}

TEST_F(Dialogs, EnterEscapeOkAndCancelEndTheRunWithTheirResult) {
    struct Case {
        const char* how;
        int result;
    };
    for (Case c : {Case{"enter", IDOK}, Case{"escape", IDCANCEL}, Case{"ok", IDOK},
                   Case{"cancel", IDCANCEL}}) {
        SCOPED_TRACE(c.how);
        g_results.clear();
        TDialog* d = Open(7300);
        ASSERT_NE(d, nullptr);
        std::string how = c.how;
        if (how == "enter")
            h.Key(plat::KeyEnter);
        else if (how == "escape")
            h.Key(plat::KeyEscape);
        else
            h.ClickChild(d->ChildWithId(how == "ok" ? 1 : 2));
        EXPECT_EQ(g_results, (std::vector<int>{c.result}));
        EXPECT_EQ(plat::TheWindowManager().ModalDepth(), 0);
        EXPECT_EQ(OpenDialog<TDialog>(), nullptr);
    }
}

TEST_F(Dialogs, AScoreTemplateWithoutAFontOfItsOwnUsesTheSystemFontAndShowsThoughNotVisible) {
    TDialog* d = Open(7400);
    ASSERT_NE(d, nullptr);
    plat::Font system;
    EXPECT_EQ(d->BaseUnitX(), BaseX(system));
    EXPECT_EQ(d->BaseUnitY(), system.Height());
    EXPECT_EQ(d->GetTemplate()->style & WS_VISIBLE, 0u);
    EXPECT_TRUE(d->GetHandle()->IsVisible());
    EXPECT_EQ(d->Title, "Score");
    EXPECT_EQ(d->ChildWithId(7438)->Title, "NA");
    EXPECT_EQ(d->ChildWithId(7438)->GetStyle() & 0x3, SS_RIGHT);
    TRect r = d->GetWindowRect();
    EXPECT_LE(r.right, 640);
    EXPECT_LE(r.bottom, h.Frame()->GetClientRect().bottom);
    h.Key(plat::KeyEnter);  // its OK is the default button
    EXPECT_EQ(g_results, (std::vector<int>{IDOK}));
}

TEST_F(Dialogs, ANumberWithoutATemplateIsRefusedWithoutARun) {
    EXPECT_EQ(Open(4711), nullptr);
    EXPECT_EQ(g_results, (std::vector<int>{IDCANCEL}));
    EXPECT_TRUE(h.Frame()->GetHandle()->IsEnabled());
}

TEST_F(Dialogs, BoundControlsTakeTheTemplatesPlaceAndTellTheirClicksById) {
    BoundDialog* d = OpenBound();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ChildWithId(7301), d->Countries);  // bound, not made twice
    EXPECT_EQ(TRect(d->Countries->GetHandle()->RelativeRect()), d->MapDialogRect(13, 8, 126, 10));
    EXPECT_EQ(d->Countries->Title, "Include Country Location Questions");
    EXPECT_EQ(d->Count->GetText(), "25");
    EXPECT_EQ(d->Countries->GetCheck(), BF_UNCHECKED);
    h.ClickChild(d->Countries, 5);
    EXPECT_EQ(d->Countries->GetCheck(), BF_CHECKED);
    TRect box = d->Countries->GetWindowRect();
    TRect inner = d->Countries->BoxRect();
    plat::Surface screen = h.Screen();
    int ink = 0;
    for (int y = inner.top + 2; y < inner.bottom - 2; ++y)
        for (int x = inner.left + 2; x < inner.right - 2; ++x)
            ink += screen.Pixel(box.left + x, box.top + y) == 0;
    EXPECT_GT(ink, 5);  // the tick shows
    h.ClickChild(d->Countries, 5);
    EXPECT_EQ(d->Countries->GetCheck(), BF_UNCHECKED);
    // A press that leaves the box before its release does not count.
    h.Press(box.left + 5, box.top + 5);
    h.Move(box.left - 20, box.top + 5);
    h.Release(box.left - 20, box.top + 5);
    EXPECT_EQ(d->Countries->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(d->Commands, (std::vector<std::string>{"7301:0", "7301:0"}));
    d->Count->SetText("183");
    h.RunUntilIdle();
    EXPECT_EQ(d->Count->GetText(), "183");
    h.Key(plat::KeyEnter);
    EXPECT_EQ(g_commands.back(), "1:0");
    EXPECT_EQ(g_results, (std::vector<int>{IDOK}));
}

TEST_F(Dialogs, TheSliderFollowsItsThumbAndTellsEveryChange) {
    BoundDialog* d = OpenBound();
    ASSERT_NE(d, nullptr);
    THSlider* s = d->Slider;
    EXPECT_EQ(TRect(s->GetHandle()->RelativeRect()), TRect(30, 245, 408, 269));
    int lo = 0, hi = 0;
    s->GetRange(lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 183);
    EXPECT_EQ(s->GetPosition(), 25);
    s->SetPosition(500);  // limited to the range
    EXPECT_EQ(s->GetPosition(), 183);
    s->SetPosition(25);
    h.RunUntilIdle();
    d->Commands.clear();
    TRect r = s->GetWindowRect();
    TRect thumb = s->ThumbRect();
    int x0 = r.left + (thumb.left + thumb.right) / 2, y = r.top + 5;
    h.Move(x0, y);
    h.Press(x0, y);
    h.Move(x0 + 100, y);
    int during = s->GetPosition();
    EXPECT_GT(during, 25);
    // The thumb is drawn where the position says.
    TRect moved = s->ThumbRect();
    EXPECT_GT(moved.left, thumb.left + 90);
    EXPECT_EQ(h.Pixel(r.left + moved.left, r.top + moved.top + 3), plat::RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(r.left + moved.left + 1, r.top + moved.top + 3), plat::RGB(255, 255, 255));
    h.Move(r.right + 50, y);  // beyond the end: the maximum
    EXPECT_EQ(s->GetPosition(), 183);
    h.Release(r.right + 50, y);
    EXPECT_EQ(d->Commands, (std::vector<std::string>{"7309:5", "7309:5", "7309:4", "7309:8"}));
    d->Commands.clear();
    h.Click(r.left + 40, y);  // beside the thumb: a page towards the click
    EXPECT_EQ(s->GetPosition(), 183 - 18);
    EXPECT_EQ(d->Commands, (std::vector<std::string>{"7309:2"}));
    h.Key(plat::KeyEscape);
}

TEST_F(Dialogs, MoveWindowTakesScreenCoordinates) {
    TDialog* d = Open(7400);
    ASSERT_NE(d, nullptr);
    TRect r = d->GetWindowRect();
    d->MoveWindow(20, 30, r.Width(), r.Height());
    h.RunUntilIdle();
    EXPECT_EQ(d->GetWindowRect(), TRect(20, 30, 20 + r.Width(), 30 + r.Height()));
    EXPECT_EQ(h.Pixel(20, 40), plat::RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(26, 38), plat::RGB(0, 0, 128));
    h.Key(plat::KeyEscape);
}

TEST(DialogRun, WhenNoInputCanComeTheRunEndsWithCancelAndTheProgramEnds) {
    test::AppHarness h;
    g_results.clear();
    g_run = [](TWindow* frame) {
        TDialog d(frame, 7300);
        g_results.push_back(d.Execute());
    };
    h.StartAndSettle([] { return new DialogApp(); });
    h.ClickButton("score");
    ASSERT_NE(OpenDialog<TDialog>(), nullptr);
    h.Backend().StopProgram();
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(g_results, (std::vector<int>{IDCANCEL}));
    g_run = nullptr;
}
