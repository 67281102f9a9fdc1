// The framework's window: a platform window with virtual event handlers, children that it
// owns and creates with itself, and the operations the program calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/EventHandler.h"
#include "framework/Forward.h"
#include "framework/Geometry.h"
#include "platform/core/Window.h"

// Show commands, cursors and other values keep the original platform's numbers.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_SHOWDEFAULT = 10 };
enum : unsigned { IDC_ARROW = 32512, IDC_WAIT = 32514 };
enum : unsigned { MK_LBUTTON = 1 };
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

using plat::WS_BORDER;
using plat::WS_CAPTION;
using plat::WS_CHILD;
using plat::WS_CLIPCHILDREN;
using plat::WS_MAXIMIZEBOX;
using plat::WS_MINIMIZEBOX;
using plat::WS_POPUP;
using plat::WS_SYSMENU;
using plat::WS_THICKFRAME;
using plat::WS_VISIBLE;
// The low word of a style belongs to the window's class; bit 0 is its lowest.
inline constexpr uint32_t kClassStyleMask = 0x0000FFFF;
inline constexpr uint32_t kClassStyleBit0 = 0x00000001;

class TWindow : public TEventHandler, public plat::WindowHandler {
  public:
    struct TWindowAttr {
        uint32_t Style = 0;
        int X = 0;
        int Y = 0;
        int W = 0;
        int H = 0;
        int Id = 0;
    };

    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindowAttr Attr;
    TWindow* Parent = nullptr;
    std::string Title;

    // Creation: the platform window, then SetupWindow (which creates the children).
    virtual bool Create();
    virtual void SetupWindow();
    void Destroy();
    plat::Window* GetHandle() const { return handle_.get(); }
    bool IsCreated() const { return handle_ != nullptr; }
    // Hand a child over to another parent (before it is created).
    void SetParent(TWindow* parent);
    const std::vector<TWindow*>& Children() const { return children_; }

    // Handlers. Defaults do nothing, except as noted.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual void EvMouseMove(unsigned modKeys, const TPoint& point);
    // The pointer left the window: for another window, off the screen, or behind a window that
    // came over it or a modal dialog that took the input.
    virtual void EvMouseLeave();
    virtual void EvLButtonDown(unsigned modKeys, const TPoint& point);
    virtual void EvLButtonUp(unsigned modKeys, const TPoint& point);
    virtual void EvTimer(unsigned timerId);
    virtual void EvKeyDown(unsigned key);
    virtual void EvKeyUp(unsigned key);
    // The desktop's close request; by default the window closes when CanClose agrees.
    virtual void EvClose();
    virtual void EvPosted(unsigned code, intptr_t param);
    // A child control reports an event (a button's click) to its parent.
    virtual void EvChildNotify(TWindow& child, unsigned code);
    // The window's size changed (MoveWindow).
    virtual void EvSize(const TSize& size);
    // The keyboard focus came to the window, or left it.
    virtual void EvSetFocus();
    virtual void EvKillFocus();
    // A child took the focus (a control tells the dialog it stands in).
    virtual void EvChildFocus(TWindow& child);
    // The mouse wheel turned over the window: notches away from the user are positive.
    virtual void EvMouseWheel(int notches, const TPoint& point);
    // F1: by default the window's parent is asked, so the key reaches the frame from any
    // control and any dialog it owns.
    virtual void EvHelp();
    // A screen reader operates the window (a button or box: a click; a slider: this
    // position); by default nothing happens.
    virtual void EvAct(int value);
    virtual bool CanClose();
    virtual void CloseWindow(int retVal = 0);
    // Called by the message loop when the queue is empty; by default asks the children.
    virtual bool IdleAction(long idleCount);

    // Operations.
    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    void SetBkgndColor(plat::COLORREF colour);
    bool SetCursor(TModule* module, unsigned cursorId);
    void MoveWindow(int x, int y, int w, int h, bool repaint = false);
    void MoveWindow(const TRect& rect, bool repaint = false);
    TRect GetWindowRect() const;
    TRect GetClientRect() const;
    TPoint ClientToScreen(const TPoint& p) const;
    virtual bool Show(int cmdShow);
    bool IsWindowVisible() const;
    bool IsWindowEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    // A window that keeps track of the focus among its controls (a dialog): its controls take
    // the focus when clicked and draw it once the keyboard cues show.
    virtual bool ManagesFocus() const { return false; }
    // The focus rectangle and the focused button's frame show: the keyboard was used here.
    virtual bool ShowsKeyboardCues() const { return false; }
    void SetCapture();
    void ReleaseCapture();
    bool SetTimer(unsigned timerId, unsigned timeout);
    bool KillTimer(unsigned timerId);
    uint32_t GetStyle() const { return Attr.Style; }
    void SetStyle(uint32_t style);
    int GetId() const { return Attr.Id; }
    // What the window shows in words for a screen reader, beyond its controls (a picture's
    // facts); empty for none.
    void SetSpokenText(const std::string& text) { spokenText_ = text; }
    const std::string& SpokenText() const { return spokenText_; }
    TModule* GetModule() const;
    TApplication* GetApplication() const;

    // plat::WindowHandler
    void HandleMessage(plat::Window& window, const plat::Message& message) override;
    void HandlePaint(plat::Window& window, const plat::PaintRequest& request) override;
    void HandleFocus(plat::Window& window, bool gained) override;

  protected:
    // The platform window's rectangle as the attributes give it.
    plat::Rect AttrRect() const;
    virtual void CreateHandle();
    std::unique_ptr<plat::Window> handle_;

  private:
    std::vector<TWindow*> children_;
    TModule* module_;
    std::optional<plat::COLORREF> background_;
    std::optional<unsigned> cursor_;
    std::string spokenText_;
};
