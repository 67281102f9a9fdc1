// Browse mode: the area under the pointer lights up red and is named in the status bar; a
// click on a country opens its details.
#pragma once

#include <cstdint>

#include "framework/EventHandler.h"
#include "framework/Gdi.h"

class cArea;

class cTutorController : public TEventHandler {
  public:
    // Installs its hooks on the display at once, and shows the edition's text of the map with
    // nothing under the pointer (nothing at all in 1993's).
    cTutorController();

    // Binds the display's hooks to this controller: at its making and when a test ends.
    void TakeHooks();
    void Paint(TDC& dc, bool erase, TRect& rect);
    void MouseMove(int16_t x, int16_t y);
    void LeftButtonDown(int16_t x, int16_t y);
    // The keyboard moves between every area of the map (cTest::Areas, once they are loaded).
    void TakeKeys();
    // The pointer left the map, by any way: what was lit is drawn normal and no longer named.
    void MouseLeave();
    // The status text in the language in use now: the name of the area under the pointer, or
    // the edition's text.
    void LanguageChanged();

    // Index into cTest::Areas of the highlighted area; -1 when none.
    int16_t Hover = -1;

  private:
    void ShowName(cArea* area);
    void ShowNothing();
};
