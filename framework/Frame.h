// Frame windows: a top-level window with a client window, and the decorated frame that lays
// out decoration bars around its client.
#pragma once

#include <vector>

#include "framework/Window.h"

// The screen the program's frame is made for: a 640 × 480 frame whose client window shows
// exactly 640 × 440 under its top decorations. The desktop draws the caption; the framework
// counts it as whatever height that leaves.
constexpr int kFrameOuterHeight = 480;
constexpr int kClientWindowHeight = 440;

class TFrameWindow : public TWindow {
  public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);

    TWindow* GetClientWindow() const { return clientWnd_; }
    bool SetIcon(TModule* module, unsigned resId);
    void SetupWindow() override;
    void EvSize(const TSize& size) override;
    // The keys the frame gets are its client window's, as the client is what the keyboard
    // works in.
    void HandleMessage(plat::Window& window, const plat::Message& message) override;

  protected:
    void CreateHandle() override;
    // The height of the top decorations (none in a plain frame).
    virtual int TopDecorationHeight() const { return 0; }
    // Place the decorations and the client window in the client area.
    virtual void Layout();
    bool IsMainWindow() const;
    void ApplyIcon();

  private:
    TWindow* clientWnd_;
    TModule* iconModule_ = nullptr;
    unsigned iconId_ = 0;
};

class TDecoratedFrame : public TFrameWindow {
  public:
    enum TLocation { Top };

    TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd,
                    bool trackMenuSelection = false, TModule* module = nullptr);

    // Add a decoration bar (created with the frame, or at once when the frame exists).
    void Insert(TWindow& decoration, TLocation location = Top);

  protected:
    int TopDecorationHeight() const override;
    void Layout() override;

  private:
    std::vector<TWindow*> top_;
};

// A decoration tells the frame how high it wants to be.
class TDecoration {
  public:
    virtual ~TDecoration() = default;
    virtual int DesiredHeight() const = 0;
};
