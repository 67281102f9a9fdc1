#include "questions/FactQuestions.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Random.h"
#include "engine/RandomIterator.h"
#include "engine/Test.h"
#include "geo/ProvinceArea.h"
#include "geo/Shown.h"
#include "platform/text/Translate.h"
#include "platform/text/Utf8.h"

int16_t cProvinceInfoQuestion::FlashCount = 0;

cProvinceInfoQuestion::cProvinceInfoQuestion()
    : FlashNotify(this, &cProvinceInfoQuestion::Flash), Answer("undefined", TPoint(0, 0)) {
    Choices.reserve(6);
    Answer.SetRoom(kChoiceRoom);
}

cProvinceInfoQuestion::~cProvinceInfoQuestion() {
    DeleteChoices();
}

void cProvinceInfoQuestion::DeleteChoices() {
    for (cLabelArea* box : Choices) delete box;
    Choices.clear();
    ChoiceAreas.clear();
}

void cProvinceInfoQuestion::SetProvince(cProvinceArea* province) {
    Province = province;
    Answer.SetText(ShownFact(province));
}

// The slot of the right answer is drawn before the wrong choices reseed the generator.
void cProvinceInfoQuestion::Ask() {
    if (!Province) return;
    int16_t k = rnd::Below(5);
    DeleteChoices();
    std::vector<cProvinceArea*> wrong;
    wrong.reserve(6);
    ChooseWrongAreas(5, wrong);
    // With five wrong countries one of them gives its slot to the right answer. Fewer never
    // happen with the shipped facts; then every wrong one is shown and the right answer
    // takes a slot among them.
    int16_t slots = wrong.size() >= 5 ? 5 : static_cast<int16_t>(wrong.size() + 1);
    if (k >= slots) k = static_cast<int16_t>(slots - 1);
    for (int16_t j = 0; j < slots; ++j) {
        TPoint at(16, 90 + 30 * j);
        cProvinceArea* area = Province;
        if (j == k) {
            Answer.SetText(ShownFact(Province));
            Answer.SetPosition(at);
        } else {
            size_t index =
                wrong.size() >= 5 ? static_cast<size_t>(j) : static_cast<size_t>(j < k ? j : j - 1);
            area = wrong[index];
        }
        auto* box = new cLabelArea(ShownFact(area), at);
        box->SetRoom(kChoiceRoom);
        Choices.push_back(box);
        ChoiceAreas.push_back(area);
    }
    PutUp(this, true);
}

// A country whose fact is true of the asked one is passed over as one with an equal text is:
// "Russian" is no wrong answer for Belarus, nor "Franc" for Andorra. Texts are compared as they
// are shown too, so that no two boxes read the same in the language in use (Swedish and Danish
// money are both "Krone" in German).
void cProvinceInfoQuestion::ChooseWrongAreas(int16_t n, std::vector<cProvinceArea*>& out) {
    out.clear();
    xArrayIteratorRandom<cProvinceArea*> it(*cTest::ProvinceAreas);
    while (static_cast<int16_t>(out.size()) < n && !it.Done()) {
        cProvinceArea* c = it.Current();
        const std::string& fact = Fact(c);
        const std::string shown = ShownFact(c);
        bool taken = false;
        for (cProvinceArea* o : out) taken = taken || Fact(o) == fact || ShownFact(o) == shown;
        if (!taken && !TrueOfProvince(c)) out.push_back(c);
        ++it;
    }
}

namespace {

// Every part of a shown fact, between the language's list separators, is one of `own`'s.
bool PartsWithin(const std::string& fact, const std::string& own, const std::string& separator) {
    const std::vector<std::string> mine = ListItems(own, separator);
    for (const std::string& part : ListItems(fact, separator))
        if (std::find(mine.begin(), mine.end(), part) == mine.end()) return false;
    return true;
}

// The words of a part, in lower case: "French franc" is "french" and "franc".
std::vector<std::string> Words(std::string_view part) {
    return ListItems(plat::text::AsciiLower(part), " ");
}

bool AllWordsIn(const std::vector<std::string>& some, const std::vector<std::string>& all) {
    for (const std::string& w : some)
        if (std::find(all.begin(), all.end(), w) == all.end()) return false;
    return true;
}

// Serbo-Croatian is the one language whose standard forms these are.
bool OneLanguage(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    static const std::vector<std::string> kCommon{"serbo-croatian"};
    static const std::vector<std::string> kForms[] = {
        {"serbian"}, {"croatian"}, {"bosnian"}, {"montenegrin"}};
    for (const std::vector<std::string>& form : kForms)
        if ((a == kCommon && b == form) || (a == form && b == kCommon)) return true;
    return false;
}

// Two parts name the same language or unit when the words of one are all words of the other:
// a bare unit is any unit of that name, so "Franc" names the "French franc" and "Pound" the
// "Pound sterling", but the "Swiss franc" is not the "French franc".
bool SameMeaning(std::string_view a, std::string_view b) {
    const std::vector<std::string> wa = Words(a), wb = Words(b);
    return AllWordsIn(wa, wb) || AllWordsIn(wb, wa) || OneLanguage(wa, wb);
}

}  // namespace

// A country's fact is true of the asked one when every language or unit it names is one of the
// asked country's own: "Russian" of "Belarusian, Russian", "Franc" of "Spanish peseta, French
// franc"; or when, as the language in use shows them, its text or every part of it is one of
// the asked country's.
bool cProvinceInfoQuestion::TrueOfProvince(cProvinceArea* area) {
    const std::string& fact = Fact(area);
    const std::string& right = Fact(Province);
    if (fact == right) return true;
    const std::vector<std::string> own = ListItems(right);
    bool named = true;
    for (const std::string& part : ListItems(fact)) {
        auto same = [&part](std::string_view o) { return SameMeaning(part, o); };
        if (std::none_of(own.begin(), own.end(), same)) named = false;
    }
    if (named) return true;
    const std::string shown = ShownFact(area), shownRight = ShownFact(Province);
    return shown == shownRight || PartsWithin(shown, shownRight, ListSeparator());
}

void cProvinceInfoQuestion::LanguageChanged() {
    cQuestion::LanguageChanged();
    if (Province) Answer.SetText(ShownFact(Province));
    for (size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i]) Choices[i]->SetText(ShownFact(ChoiceAreas[i]));
}

// Nothing is redrawn: the removed boxes stay on the screen until the next repaint.
void cProvinceInfoQuestion::RemoveWrongChoices() {
    for (cLabelArea*& box : Choices) {
        if (!box) continue;
        if (box->Position == Answer.Position && box->Text == Answer.Text) continue;
        delete box;
        box = nullptr;
    }
}

std::vector<TPoint> cProvinceInfoQuestion::KeyCandidates() {
    return KeyPoints(Choices);
}

void cProvinceInfoQuestion::MouseMove(int16_t x, int16_t y) {
    TrackHover(Hover, Choices, x, y);
}

// On the display's own context, as the capital question paints its view.
void cProvinceInfoQuestion::Paint(TDC&, bool, TRect&) {
    Province->DrawZoomView(*cTest::DC, false);
    for (cLabelArea* box : Choices)
        if (box) box->DrawNormal();
}

void cProvinceInfoQuestion::LeftButtonDown(int16_t x, int16_t y) {
    if (JudgeClick(AnyHit(Choices, x, y), Answer.HitTest(x, y))) {
        Unlight(Hover, Choices);
        RemoveWrongChoices();
        Flash();
    }
}

void cProvinceInfoQuestion::Flash() {
    FlashStep(FlashCount, FlashNotify, Answer);
}

void cProvinceInfoQuestion::EndFlash() {
    StopFlashing(FlashCount, FlashNotify);
}

cLanguageQuestion::cLanguageQuestion() {
    Category = "A";
}

std::string& cLanguageQuestion::GetPrompt() {
    return BuildPrompt(N_("Which language(s) is spoken in %s"), "country: in", "country",
                       Province->GetName());
}

std::string& cLanguageQuestion::Fact(cProvinceArea* area) {
    return static_cast<cCountryArea*>(area)->Country.Languages;
}

std::string cLanguageQuestion::ShownFact(cProvinceArea* area) {
    return ShownLanguages(Fact(area));
}

cMonitaryUnitQuestion::cMonitaryUnitQuestion() {
    Category = "9";
}

std::string& cMonitaryUnitQuestion::GetPrompt() {
    return BuildPrompt(N_("What Monetary Unit is used in %s"), "country: in", "country",
                       Province->GetName());
}

std::string& cMonitaryUnitQuestion::Fact(cProvinceArea* area) {
    return static_cast<cCountryArea*>(area)->Country.MonetaryUnit;
}

std::string cMonitaryUnitQuestion::ShownFact(cProvinceArea* area) {
    return ShownMonetaryUnits(area->GetName(), Fact(area));
}
