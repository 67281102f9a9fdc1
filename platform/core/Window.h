// The window tree: top-level windows (the main window, dialogs, the help viewer) with their
// children, z-order, visibility, enabled state, invalid regions, timers and cursors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Spoken.h"
#include "platform/core/Surface.h"
#include "platform/core/Types.h"

namespace plat {

// Window styles keep the original platform's values.
enum WindowStyle : uint32_t {
    WS_MAXIMIZEBOX = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
};

enum class MsgType {
    MouseMove,
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    KeyDown,
    KeyUp,
    Timer,
    Close,   // the desktop asks the window to close
    Posted,  // a message posted by the program; `id` and `param` are its own
    Paint,
    Quit,
    MouseWheel,  // `wheel` notches, positive away from the user; `pt` is the pointer
    // The pointer is no longer over the window, or the window no longer takes its input: it
    // went to another window or off the screen, or a window came over it, or a modal dialog
    // took the input.
    MouseLeave,
    Act,  // a screen reader operates the control: `param` is a slider's new position
};

class Window;

struct Message {
    MsgType type = MsgType::Posted;
    Window* window = nullptr;
    Point pt;            // mouse messages: client coordinates of `window`
    int key = 0;         // key messages
    bool shift = false;  // key messages: a Shift key was held
    int wheel = 0;       // MouseWheel
    unsigned id = 0;     // timer id, or the code of a posted message
    intptr_t param = 0;  // posted messages
};

struct PaintRequest {
    Rect rect;           // the invalid area, client coordinates
    bool erase = false;  // a background erase was asked for
};

// What a window tells its owner: every message the queue dispatches to it, and paints.
class WindowHandler {
  public:
    virtual ~WindowHandler() = default;
    virtual void HandleMessage(Window& window, const Message& message) = 0;
    // The platform has validated the window and, when an erase was asked and the window has a
    // background colour, filled the invalid area with it.
    virtual void HandlePaint(Window& window, const PaintRequest& request) = 0;
    // The window took the keyboard focus (`gained`) or lost it; told at once, not queued.
    virtual void HandleFocus(Window& window, bool gained);
    // The window in words for a screen reader (Spoken.h), for a handler that speaks for its
    // window itself; false (the default) when it does not.
    virtual bool Describe(SpokenWindow& out);
};

class Window : public DrawTarget {
  public:
    // `rect` is the window rectangle: screen coordinates for a top-level window, coordinates of
    // the parent's client area for a child. The window starts hidden unless WS_VISIBLE is given.
    Window(WindowHandler* handler, Window* parent, const Rect& rect, uint32_t style);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowHandler* Handler() const { return handler_; }
    Window* Parent() const { return parent_; }
    Window* TopLevel();
    bool IsTopLevel() const { return parent_ == nullptr; }
    // Children from the bottom of the z-order to the top.
    const std::vector<Window*>& Children() const { return children_; }
    uint32_t Style() const { return style_; }
    void SetStyle(uint32_t style) { style_ = style; }
    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }

    // Visibility: a window shows when it and all its ancestors are visible.
    void Show(bool visible);
    bool IsVisible() const { return visible_; }
    bool IsShowing() const;
    void Enable(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    // Enabled, and so are all its ancestors: input reaches it.
    bool AcceptsInput() const;
    // Move to the top of its siblings (or of the top-level windows).
    void BringToTop();

    // Geometry. `Move` keeps the place in the window order.
    void Move(const Rect& rect);
    Rect WindowRect() const;  // screen coordinates
    Rect RelativeRect() const { return rect_; }
    Rect ClientRect() const;  // (0, 0, client width, client height)
    // Non-client edges inside the window rectangle (caption, borders).
    void SetInsets(const Rect& insets);
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;

    // Invalid region, kept as its bounding rectangle, with the erase flag. A window that does
    // not clip its children passes the invalidation on to the children it overlaps.
    void Invalidate(const Rect* rect, bool erase);
    void Validate();
    bool NeedsPaint() const { return !invalid_.Empty(); }
    Rect InvalidRect() const { return invalid_; }
    bool InvalidErase() const { return invalidErase_; }
    void SetBackground(std::optional<COLORREF> colour) { background_ = colour; }
    std::optional<COLORREF> Background() const { return background_; }

    // Timers with the original platform's rules: setting a running timer restarts it.
    void SetTimer(unsigned id, unsigned intervalMs);
    void KillTimer(unsigned id);
    bool HasTimer(unsigned id) const;

    // The cursor shown while the pointer lies over this window or a child without its own.
    void SetCursor(CursorShape shape);
    std::optional<CursorShape> Cursor() const { return cursor_; }

    // Drawing: the client area on the top-level window's surface.
    Canvas GetCanvas() override;
    Canvas ClientCanvas(const Rect& clientClip);
    Surface* OwnSurface() { return IsTopLevel() ? &surface_ : nullptr; }

    // The main window's client area is the screen; the desktop draws `captionHeight` pixels
    // of caption above it.
    void MakeMainWindow(int captionHeight);
    bool IsMainWindow() const { return isMain_; }
    Point DesktopPosition() const { return desktopPos_; }

  private:
    friend class WindowManager;
    void ResizeSurface();
    Point ClientOriginOnSurface() const;
    Rect ClientClipOnSurface() const;

    WindowHandler* handler_;
    Window* parent_;
    std::vector<Window*> children_;
    Rect rect_;
    Rect insets_;
    uint32_t style_;
    int id_ = 0;
    bool visible_;
    bool enabled_ = true;
    Rect invalid_;
    bool invalidErase_ = false;
    std::optional<COLORREF> background_;
    std::optional<CursorShape> cursor_;
    Surface surface_;
    bool isMain_ = false;
    int caption_ = 0;
    Point desktopPos_;
};

}  // namespace plat
