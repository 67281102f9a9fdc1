#include "platform/help/HelpLayout.h"

namespace plat {

namespace {

constexpr int kMargin = 10;
constexpr int kBulletIndent = 18;
constexpr int kPreformattedIndent = 12;
constexpr int kBlank = 8;  // above the first line and below the last

class Layouter {
  public:
    Layouter(const HelpFonts& fonts, int width) : fonts_(fonts), right_(width - kMargin) {}

    // Words are laid out left to right and wrapped at the right margin; a link keeps its words
    // together as one piece where it fits. A word wider than the whole line is cut inside:
    // as much of it as fits on each line.
    void Wrapped(const std::vector<HelpSpan>& spans, const Font& font, int left, bool heading,
                 bool title = false) {
        int x = left;
        const int lineH = font.Height();
        const auto put = [&](const std::string& piece, int w, const HelpSpan& span) {
            std::vector<HelpLine>& lines = layout_.lines;
            if (!lines.empty() && lines.back().rect.top == y_ &&
                lines.back().target == span.target && lines.back().heading == heading &&
                lines.back().rect.right == x) {
                lines.back().text += piece;
                lines.back().rect.right += w;
            } else {
                lines.push_back({{x, y_, x + w, y_ + lineH}, piece, span.target, heading, title});
            }
            x += w;
        };
        for (const HelpSpan& span : spans) {
            // Split into words, keeping the blanks that lead each word.
            size_t i = 0;
            const std::string& t = span.text;
            while (i < t.size()) {
                size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                while (j < t.size() && t[j] != ' ') ++j;
                std::string word = t.substr(i, j - i);
                i = j;
                int w = font.Extent(word).cx;
                if (x > left && x + w > right_) {
                    y_ += lineH;
                    x = left;
                    size_t k = word.find_first_not_of(' ');
                    word = k == std::string::npos ? "" : word.substr(k);
                    w = font.Extent(word).cx;
                }
                while (x + w > right_ && word.size() > 1) {
                    const size_t fit = Fitting(font, word, right_ - x);
                    put(word.substr(0, fit), font.Extent(word.substr(0, fit)).cx, span);
                    word.erase(0, fit);
                    w = font.Extent(word).cx;
                    y_ += lineH;
                    x = left;
                }
                if (!word.empty()) put(word, w, span);
            }
        }
        y_ += lineH;
    }

    // How many of the word's first characters fit in `width`: at least one, so that a line
    // narrower than a character still moves on.
    static size_t Fitting(const Font& font, const std::string& word, int width) {
        size_t lo = 1, hi = word.size();
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (font.Extent(word.substr(0, mid)).cx <= width)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }

    // One line of body text as it stands, not wrapped; the next line starts under it, or on it
    // when it does not `advance`.
    void Single(const std::string& text, int left, bool advance = true) {
        int h = fonts_.body.Height();
        if (!text.empty())
            layout_.lines.push_back(
                {{left, y_, left + fonts_.body.Extent(text).cx, y_ + h}, text, "", false});
        if (advance) y_ += h;
    }

    void Skip(int pixels) { y_ += pixels; }

    HelpLayout Done() {
        layout_.height = y_ + kBlank;
        return std::move(layout_);
    }

  private:
    const HelpFonts& fonts_;
    int right_;
    int y_ = kBlank;
    HelpLayout layout_;
};

}  // namespace

HelpLayout LayoutHelpNotice(std::string_view notice, const HelpFonts& fonts, int width) {
    Layouter l(fonts, width);
    l.Wrapped({HelpSpan{std::string(notice), ""}}, fonts.body, kMargin, false);
    return l.Done();
}

HelpLayout LayoutHelpTopic(const HelpTopic& topic, const HelpFonts& fonts, int width) {
    Layouter l(fonts, width);
    l.Wrapped({HelpSpan{topic.title, ""}}, fonts.title, kMargin, true, true);
    l.Skip(6);
    for (const HelpBlock& b : topic.blocks) {
        switch (b.kind) {
            case HelpBlockKind::Heading:
                l.Skip(4);
                l.Wrapped(b.spans, fonts.heading, kMargin, true);
                l.Skip(2);
                break;
            case HelpBlockKind::Paragraph:
                l.Wrapped(b.spans, fonts.body, kMargin, false);
                l.Skip(6);
                break;
            case HelpBlockKind::Bullet:
                // The bullet stands on the item's first line.
                l.Single("\u2022", kMargin + 4, false);
                l.Wrapped(b.spans, fonts.body, kMargin + kBulletIndent, false);
                l.Skip(3);
                break;
            case HelpBlockKind::Preformatted:
                for (const std::string& line : b.lines)
                    l.Single(line, kMargin + kPreformattedIndent);
                l.Skip(6);
                break;
        }
    }
    return l.Done();
}

const Font& FontOf(const HelpLine& line, const HelpFonts& fonts) {
    return line.title ? fonts.title : line.heading ? fonts.heading : fonts.body;
}

}  // namespace plat
