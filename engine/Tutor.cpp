#include "engine/Tutor.h"

#include <string>

#include "context/Sound.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "engine/Test.h"
#include "geo/Area.h"
#include "platform/text/Translate.h"

cTutorController::cTutorController() {
    TakeHooks();
    if (*EditionMapText(cTest::Edition)) ShowNothing();
}

void cTutorController::TakeHooks() {
    cTest::Display->SetPaintHook(this, &cTutorController::Paint);
    cTest::Display->SetLeftButtonHook(this, &cTutorController::LeftButtonDown);
    cTest::Display->SetMouseMoveHook(this, &cTutorController::MouseMove);
    cTest::Display->SetMouseLeaveHook(this, &cTutorController::MouseLeave);
    cTest::Display->ClearKeyHook();
    TakeKeys();
}

void cTutorController::TakeKeys() {
    cTest::Display->SetKeyPoints(KeyPoints(*cTest::Areas));
}

void cTutorController::ShowNothing() {
    cTest::StatusBar->SetText(plat::Tr(EditionMapText(cTest::Edition)).c_str());
}

void cTutorController::ShowName(cArea* area) {
    std::string text = area->ShownName();
    if (area->HasDetails())
        text = plat::FillIn(plat::Tr("%s - Click left button for details"), text);
    cTest::StatusBar->SetText(text.c_str());
}

void cTutorController::LanguageChanged() {
    if (Hover != -1)
        ShowName((*cTest::Areas)[static_cast<size_t>(Hover)].get());
    else
        ShowNothing();
}

void cTutorController::Paint(TDC& dc, bool, TRect&) {
    PaintPlainMap(dc);
    if (Hover != -1) (*cTest::Areas)[static_cast<size_t>(Hover)]->DrawHighlighted();
}

// The highlighted area keeps the pointer while it stays inside it, even where an area
// earlier in the array also contains the point.
void cTutorController::MouseMove(int16_t x, int16_t y) {
    auto& areas = *cTest::Areas;
    if (Hover != -1 && areas[static_cast<size_t>(Hover)]->HitTest(x, y)) return;
    int16_t found = -1;
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i]->HitTest(x, y)) {
            found = static_cast<int16_t>(i);
            break;
        }
    }
    if (Hover != -1) areas[static_cast<size_t>(Hover)]->DrawNormal();
    Hover = found;
    if (found == -1) {
        ShowNothing();
        return;
    }
    cArea* area = areas[static_cast<size_t>(found)].get();
    area->DrawHighlighted();
    if (cTest::InterfaceSoundsOn) cTest::ClickSound->Play(true);
    ShowName(area);
}

// With nothing lit the status bar keeps its text: "Test Completed" stays while the score shows.
void cTutorController::MouseLeave() {
    if (Hover == -1) return;
    (*cTest::Areas)[static_cast<size_t>(Hover)]->DrawNormal();
    Hover = -1;
    ShowNothing();
}

void cTutorController::LeftButtonDown(int16_t x, int16_t y) {
    MouseMove(x, y);
    if (Hover == -1) return;
    cArea* area = (*cTest::Areas)[static_cast<size_t>(Hover)].get();
    if (!area->HasDetails()) return;
    if (cTest::InterfaceSoundsOn) cTest::ZoomSound->Play(true);
    area->ShowDetails();
}
