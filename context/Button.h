// The push button that reports a press through a notification point.
#pragma once

#include "context/NotifyPoint.h"
#include "framework/Button.h"

class cButton : public TButton {
  public:
    cButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault);
    ~cButton() override;

    // The button holds the point from now on; the one it held before is neither called nor
    // released. With `owned`, the button releases it when it goes.
    void SetPressNotify(cNotifyPoint* point, bool owned = false);
    void BNClicked() override;

    cNotifyPoint* PressNotify = nullptr;

  private:
    bool ownsNotify_ = false;
};
