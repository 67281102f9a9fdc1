// The program's dialog templates, as declarative tables: caption, class, style, place and size
// in dialog units, font, and the controls. The application hands them to its module, where the
// framework's dialog finds them by number.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/Window.h"

namespace res {

// 2500, the About box: a borderless picture; its OK button is made at run time.
inline constexpr DialogTemplate kAboutTemplate{.id = 2500,
                                               .caption = nullptr,
                                               .className = nullptr,
                                               .style = WS_POPUP | WS_VISIBLE | kDsSetFont,
                                               .x = 6,
                                               .y = 15,
                                               .w = 286,
                                               .h = 261,
                                               .fontName = "MS Sans Serif",
                                               .fontPoints = 8,
                                               .items = {}};

// 7300, the choice of questions. The last number of a control, where there is one, is how far
// its text may take it in another language: to the edge of its panel or of its neighbour.
inline constexpr DialogItem kSelectItems[] = {
    {1, kButtonClass, N_("OK"), 10, 128, 74, 17, kBsDefPushButton},
    {2, kButtonClass, N_("Cancel"), 94, 128, 74, 17, kBsPushButton},
    {7302, kBorCheckClass, N_("Include Bodies Of Water Questions"), 13, 21, 147, 10,
     kBsAutoCheckBox, 152},
    {7303, kBorCheckClass, N_("Include Capital City Questions"), 13, 34, 127, 10, kBsAutoCheckBox,
     152},
    {7301, kBorCheckClass, N_("Include Country Location Questions"), 13, 8, 126, 10,
     kBsAutoCheckBox, 152},
    {7306, kBorCheckClass, N_("Include Languages Spoken Questions"), 13, 47, 145, 10,
     kBsAutoCheckBox, 152},
    {7307, kBorCheckClass, N_("Include Monetary Unit Questions"), 13, 60, 113, 10, kBsAutoCheckBox,
     152},
    {-1, kBorShadeClass, "", 10, 5, 158, 70, kShadeRecessedPanel},
    {-1, kBorShadeClass, "", 10, 81, 158, 40, kShadeRecessedPanel},
    {-1, kBorStaticClass, N_("Number of questions to ask:"), 13, 85, 92, 8, kSsLeft, 95},
    {7310, kBorStaticClass, "25", 110, 85, 18, 8, kSsLeft},
    {-1, kBorStaticClass, N_("<- Less questions"), 13, 110, 60, 8, kSsLeft, 90},
    {-1, kBorStaticClass, N_("More questions ->"), 105, 110, 58, 8, kSsLeft, 60},
};
inline constexpr DialogTemplate kSelectTemplate{
    .id = 7300,
    .caption = N_("Select Which Questions To Include"),
    .className = kBorDialogClass,
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | kDsModalFrame | kDsSetFont,
    .x = 13,
    .y = 34,
    .w = 176,
    .h = 147,
    .fontName = "MS Sans Serif",
    .fontPoints = 12,
    .items = kSelectItems};

// 7400, the score.
inline constexpr DialogItem kScoreItems[] = {
    {-1, kBorShadeClass, "", 9, 7, 261, 97, kShadeRecessedPanel},
    {-1, kBorShadeClass, "", 14, 22, 248, 3, kShadeRaisedBar},
    {-1, kBorShadeClass, "", 14, 37, 248, 1, kShadeDivider},
    {-1, kBorShadeClass, "", 14, 51, 248, 1, kShadeDivider},
    {-1, kBorShadeClass, "", 14, 67, 248, 1, kShadeDivider},
    {-1, kBorShadeClass, "", 14, 83, 248, 1, kShadeDivider},
    {-1, kBorShadeClass, "", 14, 98, 248, 1, kShadeDivider},
    {-1, kBorShadeClass, "", 9, 109, 261, 13, kShadeRecessedPanel},
    {-1, kBorStaticClass, N_("CATEGORY"), 14, 12, 51, 8, kSsLeft, 91},
    {-1, kBorStaticClass, N_("CORRECT"), 106, 12, 36, 8, kSsLeft, 42},
    {-1, kBorStaticClass, N_("INCORRECT"), 149, 12, 43, 8, kSsLeft, 70},
    {-1, kBorStaticClass, N_("SCORE"), 220, 12, 25, 8, kSsLeft, 42},
    {-1, kStaticClass, N_("Country questions"), 14, 27, 75, 8, kSsLeft, 94},
    {7401, kStaticClass, N_("NA"), 110, 27, 16, 8, kSsRight},
    {7411, kStaticClass, N_("NA"), 156, 27, 16, 8, kSsRight},
    {7431, kStaticClass, N_("NA"), 221, 27, 16, 8, kSsRight},
    {-1, kStaticClass, "%", 239, 27, 6, 8, kSsLeft},
    {-1, kStaticClass, N_("Water Body questions"), 14, 40, 86, 8, kSsLeft, 94},
    {7402, kStaticClass, N_("NA"), 110, 40, 16, 8, kSsRight},
    {7412, kStaticClass, N_("NA"), 156, 40, 16, 8, kSsRight},
    {7432, kStaticClass, N_("NA"), 221, 40, 16, 8, kSsRight},
    {-1, kStaticClass, "%", 239, 40, 6, 8, kSsLeft},
    {-1, kStaticClass, N_("Capital City questions"), 14, 55, 73, 8, kSsLeft, 94},
    {7404, kStaticClass, N_("NA"), 110, 55, 16, 8, kSsRight},
    {7414, kStaticClass, N_("NA"), 156, 55, 16, 8, kSsRight},
    {7434, kStaticClass, N_("NA"), 221, 55, 16, 8, kSsRight},
    {-1, kStaticClass, "%", 239, 55, 6, 8, kSsLeft},
    {-1, kStaticClass, N_("Language questions"), 14, 71, 83, 8, kSsLeft, 94},
    {7406, kStaticClass, N_("NA"), 110, 71, 16, 8, kSsRight},
    {7416, kStaticClass, N_("NA"), 156, 71, 16, 8, kSsRight},
    {7436, kStaticClass, N_("NA"), 221, 71, 16, 8, kSsRight},
    {-1, kStaticClass, "%", 239, 71, 6, 8, kSsLeft},
    {-1, kStaticClass, N_("Monetary Unit questions"), 14, 86, 83, 8, kSsLeft, 94},
    {7405, kStaticClass, N_("NA"), 110, 86, 16, 8, kSsRight},
    {7415, kStaticClass, N_("NA"), 156, 86, 16, 8, kSsRight},
    {7435, kStaticClass, N_("NA"), 221, 86, 16, 8, kSsRight},
    {-1, kStaticClass, "%", 239, 86, 6, 8, kSsLeft},
    {-1, kBorStaticClass, N_("Overall Score"), 14, 111, 55, 8, kSsLeft, 94},
    {7408, kStaticClass, N_("NA"), 110, 111, 16, 8, kSsRight},
    {7418, kStaticClass, N_("NA"), 156, 111, 16, 8, kSsRight},
    {7438, kStaticClass, N_("NA"), 221, 111, 16, 8, kSsRight},
    {-1, kStaticClass, "%", 239, 111, 6, 8, kSsLeft},
    {1, kButtonClass, N_("OK"), 100, 130, 78, 20, kBsDefPushButton},
};
inline constexpr DialogTemplate kScoreTemplate{.id = 7400,
                                               .caption = N_("Score"),
                                               .className = kBorDialogClass,
                                               .style = WS_POPUP | WS_CAPTION | kDsModalFrame,
                                               .x = 9,
                                               .y = 23,
                                               .w = 279,
                                               .h = 154,
                                               .fontName = nullptr,
                                               .fontPoints = 0,
                                               .items = kScoreItems};

// 7500, the list of languages: its buttons are made at run time, one for each language.
inline constexpr DialogTemplate kLanguageTemplate{.id = 7500,
                                                  .caption = N_("Language"),
                                                  .className = kBorDialogClass,
                                                  .style = WS_POPUP | WS_CAPTION | kDsModalFrame,
                                                  .x = 20,
                                                  .y = 20,
                                                  .w = 300,
                                                  .h = 220,
                                                  .fontName = nullptr,
                                                  .fontPoints = 0,
                                                  .items = {}};

inline constexpr const DialogTemplate* kDialogTemplates[] = {&kAboutTemplate, &kSelectTemplate,
                                                             &kScoreTemplate, &kLanguageTemplate};

}  // namespace res
