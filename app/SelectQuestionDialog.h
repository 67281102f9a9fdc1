// The choice of questions for a test: which categories it includes and how many questions it
// asks, started from the settings file, bounded by what the checked categories offer, written
// back to the settings file on OK.
#pragma once

#include <cstdint>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "questions/TarnwickTest.h"

class cSelectQuestionDialog : public TDialog {
  public:
    // The record is copied; the caller copies Selection back after OK.
    cSelectQuestionDialog(TWindow* parent, const cTarnwickTest::SelectionRecord& selection);

    void SetupWindow() override;
    // The number of questions the checked boxes offer, asked of the boxes every time.
    int16_t AvailableQuestions();
    // Lowers the number requested to what is available (never raises it) and shows it.
    void UpdateCount();
    void CategoryClicked();
    void SliderChanged();
    void CmOk() override;
    void EvCommand(int id, unsigned notifyCode) override;

    cTarnwickTest::SelectionRecord Selection;
    int16_t SavedLargestCity = 1;
    TCheckBox* CountriesBox = nullptr;
    TCheckBox* WaterBox = nullptr;
    TCheckBox* CapitalsBox = nullptr;
    TCheckBox* MonitaryUnitBox = nullptr;
    TCheckBox* LanguageBox = nullptr;
    THSlider* CountSlider = nullptr;
    TStatic* CountLabel = nullptr;

    // The slider's place in the client area, in pixels.
    static constexpr int kSliderX = 30, kSliderY = 245, kSliderW = 378, kSliderH = 24;
    // The base units the template is laid out in: the smallest whole units for which the slider
    // lies inside the lower panel, below the count line and above the two captions.
    static constexpr int kBaseUnitX = 10, kBaseUnitY = 20;
};
