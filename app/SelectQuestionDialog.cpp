#include "app/SelectQuestionDialog.h"

#include <algorithm>
#include <string>

#include "app/Application.h"
#include "platform/text/Translate.h"

namespace {
enum : int {
    kCountries = 7301,
    kWater = 7302,
    kCapitals = 7303,
    kLanguage = 7306,
    kMonitaryUnit = 7307,
    kSlider = 7309,
    kCount = 7310
};

bool Flag(TCheckBox* box) {
    return box->GetCheck() == BF_CHECKED;
}
void SetFlag(TCheckBox* box, bool flag) {
    box->SetCheck(flag ? BF_CHECKED : BF_UNCHECKED);
}
// A flag of the settings file is on when it is not 0.
bool FlagSetting(const char* key) {
    return SettingsProfile.GetInt(key, 1) != 0;
}
}  // namespace

cSelectQuestionDialog::cSelectQuestionDialog(TWindow* parent,
                                             const cTarnwickTest::SelectionRecord& selection)
    : TDialog(parent, 7300), Selection(selection) {
    // The template's font would put the lower panel's band for the slider under the slider's
    // fixed rectangle; the template is laid out in the units that leave the band free instead.
    // It is then taller than its font asks for: it stays on its parent's client area,
    // moved up where it would reach past the bottom.
    SetBaseUnits(kBaseUnitX, kBaseUnitY);
    if (parent) {
        TRect area = parent->GetClientRect();
        if (Attr.Y + Attr.H > area.bottom) Attr.Y = std::max<int>(area.top, area.bottom - Attr.H);
        if (Attr.X + Attr.W > area.right) Attr.X = std::max<int>(area.left, area.right - Attr.W);
    }

    // The flags and the number requested come from the settings file; the counts stay the
    // test's. Read in the file's key order.
    Selection.IncludeCountries = FlagSetting("IncludeCountries");
    Selection.IncludeWaterAreas = FlagSetting("IncludeWaterAreas");
    Selection.IncludeCapitals = FlagSetting("IncludeCapitals");
    SavedLargestCity = SettingsProfile.GetInt("IncludeLargestCity", 1);
    Selection.IncludeMonitaryUnit = FlagSetting("IncludeMonitaryUnit");
    Selection.IncludeLanguage = FlagSetting("IncludeLanguage");
    Selection.TotalQuestionsRequested = SettingsProfile.GetInt("TotalQuestionsRequested", 25);
}

void cSelectQuestionDialog::SetupWindow() {
    CountriesBox = new TCheckBox(this, kCountries);
    WaterBox = new TCheckBox(this, kWater);
    CapitalsBox = new TCheckBox(this, kCapitals);
    MonitaryUnitBox = new TCheckBox(this, kMonitaryUnit);
    LanguageBox = new TCheckBox(this, kLanguage);
    CountSlider = new THSlider(this, kSlider, kSliderX, kSliderY, kSliderW, kSliderH, 32000);
    // Named for a screen reader by the text above it.
    CountSlider->SetSpokenText(plat::Tr("Number of questions to ask:"));
    CountLabel = new TStatic(this, kCount);
    TDialog::SetupWindow();
    SetFlag(CountriesBox, Selection.IncludeCountries);
    SetFlag(WaterBox, Selection.IncludeWaterAreas);
    SetFlag(CapitalsBox, Selection.IncludeCapitals);
    SetFlag(MonitaryUnitBox, Selection.IncludeMonitaryUnit);
    SetFlag(LanguageBox, Selection.IncludeLanguage);
    UpdateCount();
}

int16_t cSelectQuestionDialog::AvailableQuestions() {
    int16_t total = 0;
    if (CountriesBox->GetCheck() == BF_CHECKED)
        total = static_cast<int16_t>(total + Selection.CountryQuestions);
    if (WaterBox->GetCheck() == BF_CHECKED)
        total = static_cast<int16_t>(total + Selection.WaterQuestions);
    if (CapitalsBox->GetCheck() == BF_CHECKED)
        total = static_cast<int16_t>(total + Selection.CapitalQuestions);
    if (MonitaryUnitBox->GetCheck() == BF_CHECKED)
        total = static_cast<int16_t>(total + Selection.MonitaryUnitQuestions);
    if (LanguageBox->GetCheck() == BF_CHECKED)
        total = static_cast<int16_t>(total + Selection.LanguageQuestions);
    return total;
}

void cSelectQuestionDialog::UpdateCount() {
    int16_t total = AvailableQuestions();
    if (Selection.TotalQuestionsRequested > total) Selection.TotalQuestionsRequested = total;
    CountLabel->SetText(std::to_string(Selection.TotalQuestionsRequested).c_str());
    // Tick marks only at the two ends; the thumb goes anywhere between.
    CountSlider->SetRange(1, total);
    CountSlider->SetRuler(total, false);
    CountSlider->SetPosition(Selection.TotalQuestionsRequested);
}

void cSelectQuestionDialog::CategoryClicked() {
    UpdateCount();
}

void cSelectQuestionDialog::SliderChanged() {
    Selection.TotalQuestionsRequested = static_cast<int16_t>(CountSlider->GetPosition());
    CountLabel->SetText(std::to_string(Selection.TotalQuestionsRequested).c_str());
    UpdateCount();
}

void cSelectQuestionDialog::CmOk() {
    Selection.IncludeCountries = Flag(CountriesBox);
    Selection.IncludeWaterAreas = Flag(WaterBox);
    Selection.IncludeCapitals = Flag(CapitalsBox);
    Selection.IncludeMonitaryUnit = Flag(MonitaryUnitBox);
    Selection.IncludeLanguage = Flag(LanguageBox);
    // The seven keys in their order, in one write: the file holds the whole choice or the
    // one before it.
    SettingsProfile.WriteInts({{"IncludeCountries", Selection.IncludeCountries},
                               {"IncludeWaterAreas", Selection.IncludeWaterAreas},
                               {"IncludeCapitals", Selection.IncludeCapitals},
                               {"IncludeLargestCity", SavedLargestCity},
                               {"IncludeMonitaryUnit", Selection.IncludeMonitaryUnit},
                               {"IncludeLanguage", Selection.IncludeLanguage},
                               {"TotalQuestionsRequested", Selection.TotalQuestionsRequested}});
    TDialog::CmOk();
}

// The boxes' clicks and every notification of the slider, whatever its code; the rest (OK,
// Cancel) as every dialog has them.
void cSelectQuestionDialog::EvCommand(int id, unsigned notifyCode) {
    switch (id) {
        case kCountries:
        case kWater:
        case kCapitals:
        case kLanguage:
        case kMonitaryUnit:
            if (notifyCode == BN_CLICKED) CategoryClicked();
            return;
        case kSlider:
            SliderChanged();
            return;
        default:
            TDialog::EvCommand(id, notifyCode);
            return;
    }
}
