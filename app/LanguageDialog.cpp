#include "app/LanguageDialog.h"

#include "app/Languages.h"
#include "platform/text/Translate.h"

cLanguageDialog::cLanguageDialog(TWindow* parent, std::string current)
    : TDialog(parent, 7500), current_(std::move(current)) {}

// Centred in the parent's client area, whose coordinates are the screen's; the buttons go down
// the columns in the order of the languages' names.
void cLanguageDialog::SetupWindow() {
    const int count = static_cast<int>(Languages().size());
    const int rows = (count + kColumns - 1) / kColumns;
    const int w = 2 * kMargin + kColumns * kButtonWidth + (kColumns - 1) * kGap;
    const int listBottom = kMargin + rows * (kButtonHeight + 2) - 2;
    const int cancelTop = listBottom + kGap + 4;
    const int h = cancelTop + 24 + kMargin;
    const int outerW = w + 2 * BorderWidth(), outerH = h + CaptionHeight() + 2 * BorderWidth();
    TRect parent = Parent ? Parent->GetClientRect() : TRect(0, 0, outerW, outerH);
    MoveWindow((parent.Width() - outerW) / 2 + parent.left,
               (parent.Height() - outerH) / 2 + parent.top, outerW, outerH);
    for (int i = 0; i < count; ++i) {
        const cLanguage& l = Languages()[static_cast<size_t>(i)];
        const int column = i / rows, row = i % rows;
        buttons_.push_back(new TButton(
            this, kFirstId + i, l.Name, kMargin + column * (kButtonWidth + kGap),
            kMargin + row * (kButtonHeight + 2), kButtonWidth, kButtonHeight, current_ == l.Code));
    }
    new TButton(this, IDCANCEL, plat::Tr("Cancel").c_str(), w - kMargin - 80, cancelTop, 80, 24);
    TDialog::SetupWindow();
    if (TButton* own = ButtonOf(current_)) own->SetFocus();
}

TButton* cLanguageDialog::ButtonOf(const std::string& code) const {
    for (size_t i = 0; i < buttons_.size() && i < Languages().size(); ++i)
        if (code == Languages()[i].Code) return buttons_[i];
    return nullptr;
}

void cLanguageDialog::EvCommand(int id, unsigned notifyCode) {
    const int index = id - kFirstId;
    if (notifyCode == BN_CLICKED && index >= 0 && index < static_cast<int>(Languages().size())) {
        chosen_ = Languages()[static_cast<size_t>(index)].Code;
        EndDialog(IDOK);
        return;
    }
    TDialog::EvCommand(id, notifyCode);
}
