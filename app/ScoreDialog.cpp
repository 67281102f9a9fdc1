#include "app/ScoreDialog.h"

#include <string>

#include "engine/Question.h"
#include "framework/Controls.h"

namespace {
// The rows top to bottom: the language row stands above the monetary unit row.
struct Row {
    const char* code;  // null: the overall row
    int correct, incorrect, score;
};
constexpr Row kRows[] = {
    {"2", 7401, 7411, 7431}, {"3", 7402, 7412, 7432}, {"4", 7404, 7414, 7434},
    {"A", 7406, 7416, 7436}, {"9", 7405, 7415, 7435}, {nullptr, 7408, 7418, 7438},
};
// A question's code is compared with the five categories in row order.
constexpr int kCategories = 5;
}  // namespace

cScoreDialog::cScoreDialog(TWindow* parent, const cQuestionList* questions)
    : TDialog(parent, 7400), Questions(questions) {
    Execute();
}

void cScoreDialog::SetupWindow() {
    // Per category: right, wrong, not asked (the last is counted, never shown).
    int16_t counts[kCategories][3] = {};
    if (Questions) {
        for (const auto& q : *Questions) {
            if (!q) continue;
            for (int c = 0; c < kCategories; ++c) {
                if (q->Category == kRows[c].code) {
                    ++counts[c][static_cast<int>(q->State)];
                    break;
                }
            }
        }
    }
    // The shown counts by row; the overall row adds the five up.
    int16_t right[6] = {}, wrong[6] = {};
    for (int r = 0; r < kCategories; ++r) {
        right[r] = counts[r][0];
        wrong[r] = counts[r][1];
        right[5] = static_cast<int16_t>(right[5] + right[r]);
        wrong[5] = static_cast<int16_t>(wrong[5] + wrong[r]);
    }

    TStatic* correct[6];
    TStatic* incorrect[6];
    TStatic* score[6];
    for (int r = 0; r < 6; ++r) {
        correct[r] = new TStatic(this, kRows[r].correct);
        incorrect[r] = new TStatic(this, kRows[r].incorrect);
        score[r] = new TStatic(this, kRows[r].score);
    }
    TDialog::SetupWindow();

    for (int r = 0; r < 6; ++r) correct[r]->SetText(std::to_string(right[r]).c_str());
    for (int r = 0; r < 6; ++r) incorrect[r]->SetText(std::to_string(wrong[r]).c_str());
    for (int r = 0; r < 6; ++r) {
        int16_t n = static_cast<int16_t>(right[r] + wrong[r]);
        if (n <= 0) continue;  // keeps "NA"
        // In 16 bits, truncated: 2 of 3 is 66.
        int16_t percent = static_cast<int16_t>(static_cast<int16_t>(right[r] * 100) / n);
        score[r]->SetText(std::to_string(percent).c_str());
    }
}
