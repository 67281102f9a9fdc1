// Dialog templates as declarative tables: caption, class, style, place and size in dialog
// units, font, and the controls. A program gives its templates to its module (TModule), where
// a dialog finds its own by number. Their texts are English, marked for the catalogues with
// N_; the dialog shows them in the language in use.
#pragma once

#include <cstdint>
#include <span>

#include "platform/text/Translate.h"

namespace res {

// Control classes of the templates: the platform's own and the styled ones.
inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kBorCheckClass = "BorCheck";
inline constexpr const char* kBorShadeClass = "BorShade";
inline constexpr const char* kBorStaticClass = "BorStatic";
inline constexpr const char* kBorDialogClass = "bordlg";

// Style bits the templates use, with the original platform's values.
inline constexpr uint32_t kDsModalFrame = 0x00000080;
inline constexpr uint32_t kDsSetFont = 0x00000040;
inline constexpr uint32_t kBsPushButton = 0x0;
inline constexpr uint32_t kBsDefPushButton = 0x1;
inline constexpr uint32_t kBsAutoCheckBox = 0x3;
inline constexpr uint32_t kBsTypeMask = 0xF;  // which of the kinds above a button is
inline constexpr uint32_t kSsLeft = 0x0;
inline constexpr uint32_t kSsRight = 0x2;
inline constexpr uint32_t kSsAlignMask = 0x3;  // left, centred or right
inline constexpr uint32_t kShadeRaisedBar = 0x6;
inline constexpr uint32_t kShadeDivider = 0x4;
inline constexpr uint32_t kShadeRecessedPanel = 0x8001;

// A control: -1 as the id of one the program never addresses.
struct DialogItem {
    int id;
    const char* className;
    const char* text;
    int x, y, w, h;  // dialog units
    uint32_t style;
    // How wide the control may grow (dialog units) where its text in another language than
    // English needs it; 0 or no more than w: it keeps its width.
    int room = 0;
};

struct DialogTemplate {
    int id;
    const char* caption;    // null: none
    const char* className;  // null: the platform's plain dialog
    uint32_t style;
    int x, y, w, h;        // dialog units
    const char* fontName;  // null: the system font
    int fontPoints;
    std::span<const DialogItem> items;
};

}  // namespace res
