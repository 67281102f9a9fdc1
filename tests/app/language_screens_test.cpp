// The program's screens in four languages of other scripts and grammars than English, as whole
// pictures: the map with a country lit, a details view, a question and the score. A language
// whose catalogue is not complete yet skips them, saying so; once it is, `scripts/rebaseline
// build-test language_screens` makes its pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "geo/ProvinceArea.h"
#include "platform/core/Platform.h"
#include "platform/core/WindowManager.h"
#include "platform/text/Catalogue.h"
#include "questions/FactQuestions.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"
#include "tests/support/Picture.h"

namespace {

// The number of texts the template has: what a complete catalogue translates.
size_t TemplateEntries() {
    std::ifstream pot(test::SourcePath("po/tarnwick.pot"));
    size_t n = 0;
    for (std::string line; std::getline(pot, line);) n += line.rfind("msgid ", 0) == 0;
    return n > 0 ? n - 1 : 0;  // the header is no text
}

cProvinceArea* Named(const std::string& name) {
    for (cProvinceArea* a : *cTest::ProvinceAreas)
        if (a->GetName() == name) return a;
    return nullptr;
}

class LanguageScreens : public ::testing::TestWithParam<std::string> {
  protected:
    test::AppHarness h;
    int top = 0;

    void SetUp() override {
        h.StartAndSettle([] { return new cTarnwickApplication(std::nullopt, GetParam()); });
        top = cTest::Display->GetWindowRect().top;
        const size_t have = plat::Current().Translations().Size(), want = TemplateEntries();
        if (have < want)
            GTEST_SKIP() << "the catalogue of " << GetParam() << " translates " << have << " of "
                         << want << " texts; its pictures are made once it is complete";
    }
    void TearDown() override {
        while (h.Running() && plat::TheWindowManager().ModalDepth() > 0) h.Key(plat::KeyEscape);
        if (h.Running()) h.ClickChild(h.Frame()->CommandBar->ExitButton);
    }
    std::string Picture(const char* what) const {
        return std::string("screen_") + what + "_" + GetParam();
    }
};

TEST_P(LanguageScreens, TheMapTheDetailsAQuestionAndTheScore) {
    cProvinceArea* switzerland = Named("Switzerland");
    ASSERT_NE(switzerland, nullptr);
    const cLine& in = switzerland->Spans[switzerland->Spans.size() / 2];
    h.Move((in.left + in.right) / 2, top + in.top);
    ExpectPicture(h.Screen(), Picture("map"));

    h.Click((in.left + in.right) / 2, top + in.top);
    h.Advance(2000);
    ExpectPicture(h.Screen(), Picture("details"));
    h.ClickChild(cProvinceArea::OkButton);

    // A test of the languages of every country, answered right up to Switzerland's.
    test::WriteFile(h.SettingsFile(),
                    "[SessionInfo]\nIncludeCountries=0\nIncludeWaterAreas=0\nIncludeCapitals=0\n"
                    "IncludeMonitaryUnit=0\nIncludeLanguage=1\nTotalQuestionsRequested=42\n");
    h.ClickChild(h.Frame()->CommandBar->StartButton);
    ASSERT_NE(test::OpenDialog<cSelectQuestionDialog>(), nullptr);
    h.Key(plat::KeyEnter);
    cTest* test = h.Frame()->Test.get();
    for (int i = 0; i < 42; ++i) {
        auto* q = dynamic_cast<cProvinceInfoQuestion*>(test->CurrentQuestion);
        ASSERT_NE(q, nullptr);
        h.Advance(2000);  // the prompt typed out
        if (q->Province == switzerland) break;
        h.Click(q->Answer.Position.x + 2, top + q->Answer.Position.y + 2);
        h.Advance(1000);
    }
    ExpectPicture(h.Screen(), Picture("question"));

    h.ClickChild(h.Frame()->CommandBar->ScoreButton);
    ASSERT_NE(test::OpenDialog<cScoreDialog>(), nullptr);
    ExpectPicture(h.Screen(), Picture("score"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreens, ::testing::Values("de", "pl", "el", "uk"),
                         [](const auto& info) { return info.param; });

}  // namespace
