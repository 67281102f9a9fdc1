// Gadget windows: a bar of gadgets laid out left to right (text areas, separators, controls),
// and the status bar with its message text area.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Forward.h"
#include "framework/Frame.h"
#include "framework/Gdi.h"
#include "framework/Window.h"

class TGadget {
  public:
    enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };

    // The border is the original platform's choice of gadget frame; the program's bars ask for
    // none, and none is drawn.
    explicit TGadget(int id = 0, TBorderStyle /*border*/ = None) : id_(id) {}
    virtual ~TGadget() = default;

    int GetId() const { return id_; }
    const TRect& GetBounds() const { return bounds_; }
    virtual void SetBounds(const TRect& bounds) { bounds_ = bounds; }
    virtual void GetDesiredSize(TSize& size);
    virtual void Paint(TDC& dc);
    // Called when the gadget joins its window.
    virtual void Inserted();
    void Invalidate();

    // The gadget that takes the width the others leave.
    bool WideAsPossible = false;

  protected:
    friend class TGadgetWindow;
    TGadgetWindow* Window = nullptr;

  private:
    int id_;
    TRect bounds_;
};

class TSeparatorGadget : public TGadget {
  public:
    explicit TSeparatorGadget(int size = 6) : size_(size) {}
    void GetDesiredSize(TSize& size) override;

  private:
    int size_;
};

// A text shown in the bar's font, left-aligned, clipped at the gadget's edge.
class TTextGadget : public TGadget {
  public:
    explicit TTextGadget(int id = 0, TBorderStyle border = None) : TGadget(id, border) {}
    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void GetDesiredSize(TSize& size) override;
    void Paint(TDC& dc) override;

  private:
    std::string text_;
};

// A control window (a push button) placed where the gadget stands.
class TControlGadget : public TGadget {
  public:
    TControlGadget(TWindow& control, TBorderStyle border = None);
    void GetDesiredSize(TSize& size) override;
    void SetBounds(const TRect& bounds) override;
    void Inserted() override;
    TWindow& Control() { return control_; }

  private:
    TWindow& control_;
};

class TGadgetWindow : public TWindow, public TDecoration {
  public:
    enum TTileDirection { Horizontal };
    enum TPlacement { After, Before };

    TGadgetWindow(TWindow* parent, TTileDirection direction, TFont* font, TModule* module);
    ~TGadgetWindow() override;

    // The window owns the gadgets inserted.
    void Insert(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
    const std::vector<TGadget*>& Gadgets() const { return gadgets_; }
    TFont& GetFont() { return *font_; }
    int DesiredHeight() const override;
    void LayoutSession();

    void SetupWindow() override;
    void EvSize(const TSize& size) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;

  private:
    std::vector<TGadget*> gadgets_;
    std::unique_ptr<TFont> font_;
};

class TStatusBar : public TGadgetWindow {
  public:
    enum TModeIndicator { NoIndicators = 0 };

    TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::Recessed,
               unsigned modeIndicators = NoIndicators, TFont* font = nullptr,
               TModule* module = nullptr);

    // The message text area's text, shown at once.
    void SetText(const char* text);
    // Part of a text being typed out: shown, but not read out again (the whole text was
    // announced when the typing began).
    void ShowPartOfText(const char* text);
    const std::string& GetText() const { return message_->GetText(); }
    TTextGadget& MessageGadget() { return *message_; }

  private:
    TTextGadget* message_;
};
