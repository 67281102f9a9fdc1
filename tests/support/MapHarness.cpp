#include "tests/support/MapHarness.h"

#include "context/MapContext.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "framework/Application.h"
#include "framework/Frame.h"
#include "framework/Gdi.h"

namespace test {

// A plain decorated frame: a status bar in the command bar's font as its top decoration, the
// display as its client, shown in the first idle step and set up in the second.
class MapHarness::Frame : public TDecoratedFrame {
  public:
    Frame(SetUpFn setUp, TearDownFn tearDown)
        : TDecoratedFrame(nullptr, "map", new cTestDisplay(), false),
          setUp_(std::move(setUp)),
          tearDown_(std::move(tearDown)) {
        Attr.Style = (Attr.Style & kClassStyleBit0) | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX;
    }
    ~Frame() override {
        if (tearDown_ && setUpDone_) tearDown_();
    }

    void SetupWindow() override {
        bar_ = new cStatusBar(nullptr, TGadget::None, TStatusBar::NoIndicators,
                              new TGadgetWindowFont(13, false, false));
        Insert(*bar_, TDecoratedFrame::Top);
        TDecoratedFrame::SetupWindow();
    }
    bool IdleAction(long) override {
        if (step_ == 0) {
            step_ = 1;
            MoveWindow(0, 0, 640, 480);
            Show(SW_SHOW);
        } else if (step_ == 1) {
            step_ = 2;
            if (setUp_) setUp_(bar_, Display());
            setUpDone_ = true;
            Invalidate(true);
        }
        return step_ < 2;
    }

    cStatusBar* Bar() const { return bar_; }
    cTestDisplay* Display() const { return static_cast<cTestDisplay*>(GetClientWindow()); }

  private:
    SetUpFn setUp_;
    TearDownFn tearDown_;
    cStatusBar* bar_ = nullptr;
    int step_ = 0;
    bool setUpDone_ = false;
};

namespace {

class MapApplication : public TApplication {
  public:
    explicit MapApplication(TFrameWindow* frame)
        : TApplication(nullptr, &TModule::Program()), frame_(frame) {
        nCmdShow = SW_HIDE;
    }
    void InitMainWindow() override { SetMainWindow(frame_); }

  private:
    TFrameWindow* frame_;
};

}  // namespace

void MapHarness::StartFrame(SetUpFn setUp, TearDownFn tearDown) {
    frame_ = new Frame(std::move(setUp), std::move(tearDown));
    Start([this] {
        auto* app = new MapApplication(frame_);
        int status = app->Run();
        delete app;
        frame_ = nullptr;
        return status;
    });
    RunUntilIdle();
}

// As a user closes the window.
void MapHarness::Exit() {
    CloseRequest();
}

cStatusBar* MapHarness::Bar() const {
    return frame_ ? frame_->Bar() : nullptr;
}
cTestDisplay* MapHarness::Display() const {
    return frame_ ? frame_->Display() : nullptr;
}
std::string MapHarness::StatusText() const {
    return frame_ && frame_->Bar() ? frame_->Bar()->GetText() : std::string();
}

}  // namespace test
