// Every catalogue the program carries, checked in the program itself: each of its characters
// drawable by the font, every text of every place measured where it stands with the program's
// own measuring (the bar, the status texts, the details view, the choice boxes, the dialogs,
// the About box, the help window, the city labels), in both editions, and the help's links kept.
// The text with the least room to spare in each place is printed for each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/Application.h"
#include "app/LanguageDialog.h"
#include "app/Languages.h"
#include "app/MainWindow.h"
#include "app/ScoreDialog.h"
#include "app/SelectQuestionDialog.h"
#include "context/StatusBar.h"
#include "engine/Question.h"
#include "framework/Controls.h"
#include "geo/CityArea.h"
#include "geo/LabelArea.h"
#include "geo/ProvinceArea.h"
#include "geo/Shown.h"
#include "geo/WaterArea.h"
#include "geo/ZoomPicture.h"
#include "platform/core/Platform.h"
#include "platform/core/WindowManager.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpService.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Catalogue.h"
#include "platform/text/Translate.h"
#include "questions/FactQuestions.h"
#include "questions/TarnwickTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/CityLabel.h"
#include "tests/support/Files.h"

namespace {

// How a language's texts fit: every text over its room, and per place the one with the least
// to spare.
class Fits {
  public:
    explicit Fits(std::string language) : language_(std::move(language)) {}

    void Check(const std::string& place, const std::string& text, int width, int room) {
        if (width > room)
            ADD_FAILURE() << language_ << ", " << place << ": \"" << text << "\" is " << width
                          << " pixels wide in a room of " << room;
        auto it = tightest_.find(place);
        if (it == tightest_.end() || room - width < it->second.room - it->second.width)
            tightest_[place] = {text, width, room};
    }
    void Print() const {
        for (const auto& [place, t] : tightest_)
            std::cout << language_ << "\t" << place << "\t" << t.width << "/" << t.room << "\t"
                      << t.text << "\n";
    }

  private:
    struct Tightest {
        std::string text;
        int width = 0;
        int room = 0;
    };
    std::string language_;
    std::map<std::string, Tightest> tightest_;
};

int Width(const plat::Font& font, const std::string& text) {
    return font.Extent(text).cx;
}

std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const cLanguage& l : Languages()) codes.push_back(l.Code);
    return codes;
}

class CatalogueFit : public ::testing::TestWithParam<std::string> {
  protected:
    std::optional<test::AppHarness> h;

    // A fresh program in the language and edition; the one before is gone first.
    void Start(cEdition edition) {
        h.reset();
        h.emplace();
        h->StartAndSettle([edition] { return new cTarnwickApplication(edition, GetParam()); });
        ASSERT_EQ(plat::Current().Language(), GetParam());
    }
    void Exit() { h->ClickChild(h->Frame()->CommandBar->ExitButton); }

    // The texts of the map's status bar, the details view and the questions, in this edition.
    void MapTexts(Fits& fits) {
        cStatusBar& bar = *cTest::StatusBar;
        const plat::Font smallest(cStatusBar::kSmallestPoints);
        const int room = bar.MessageRoom();
        const auto status = [&](const std::string& text) {
            fits.Check("status bar", text, Width(smallest, text), room);
        };
        for (const char* t : {"Test Stopped", "Test Completed", EditionMapText(cTest::Edition)})
            status(plat::Tr(t));
        for (auto& a : *cTest::Areas)
            status(a->HasDetails() ? plat::FillIn(plat::Tr("%s - Click left button for details"),
                                                  a->ShownName())
                                   : a->ShownName());
        for (auto& q : h->Frame()->Test->Questions) status(q->GetPrompt());

        const plat::Font& label = cMapContext::LabelFont->Platform();
        for (const char* caption : {"Capital", "Languages", "Monetary Unit", "Area (sq. miles)"})
            fits.Check("details panel", plat::Tr(caption), Width(label, plat::Tr(caption)),
                       kInfoPanelRoom);
        for (cProvinceArea* p : *cTest::ProvinceAreas) {
            auto* c = static_cast<cCountryArea*>(p);
            const std::string name = c->ShownName();
            const plat::Font title(TitleFont(name).Platform().Points());
            fits.Check("details title", name, Width(title, name), kTitleRoom);
            int lines = 4;
            for (const std::string& value :
                 {c->GetCapital() ? c->GetCapital()->ShownName() : std::string(),
                  ShownLanguages(c->Country.Languages),
                  ShownMonetaryUnits(c->Country.Name, c->Country.MonetaryUnit),
                  ShownNumber(c->Country.AreaText)}) {
                for (const std::string& line : InfoPanelLines(value)) {
                    fits.Check("details panel", line, Width(label, line), kInfoPanelRoom);
                    ++lines;
                }
            }
            // Eight lines from row 60, 17 rows each, within the panel's bottom at 360.
            fits.Check("details panel, lines", name + " (lines)", 60 + 17 * lines, 360);
            // The labels of the cities stand inside the picture, apart, each by its own dot; the
            // one that comes nearest to the picture's right-hand edge or the frame is printed.
            for (const std::string& fault : test::PlacementFaults(*c))
                ADD_FAILURE() << GetParam() << ": " << fault;
            const int width = c->GetZoomPicture()->Width();
            const int right = std::min(PictureLeft(width) + width - 1, 634);
            for (cCityArea* city : c->Cities)
                if (test::LabelBox(*city).right <= right)
                    fits.Check("city labels", city->ShownName(), test::LabelBox(*city).right,
                               right);
        }
        for (auto& q : h->Frame()->Test->Questions) {
            auto* fact = dynamic_cast<cProvinceInfoQuestion*>(q.get());
            if (!fact) continue;
            cLabelArea box(fact->ShownFact(fact->Province));
            box.SetRoom(cProvinceInfoQuestion::kChoiceRoom);
            fits.Check("choice boxes", box.Text, box.Box.Width() - 4,
                       cProvinceInfoQuestion::kChoiceRoom);
        }
    }

    // Every text control of the dialog open now, and its caption.
    void DialogTexts(Fits& fits, TDialog& dialog, const std::string& place) {
        const plat::Font caption;
        fits.Check(place + ", caption", dialog.Title, Width(caption, dialog.Title) + 8,
                   dialog.GetWindowRect().Width());
        for (TWindow* w : dialog.Children()) {
            auto* c = dynamic_cast<TControl*>(w);
            if (!c || c->Title.empty()) continue;
            const int width = dynamic_cast<TButton*>(c)
                                  ? Width(c->GetFont().Platform(), c->Title) + 8
                                  : c->NeededWidth();
            fits.Check(place, c->Title, width, c->GetWindowRect().Width());
        }
    }

    void DialogsAndWindows(Fits& fits) {
        h->ClickChild(h->Frame()->CommandBar->StartButton);
        auto* select = test::OpenDialog<cSelectQuestionDialog>();
        ASSERT_NE(select, nullptr);
        DialogTexts(fits, *select, "question dialog");
        h->Key(plat::KeyEscape);
        h->ClickChild(h->Frame()->CommandBar->ScoreButton);
        auto* score = test::OpenDialog<cScoreDialog>();
        ASSERT_NE(score, nullptr);
        DialogTexts(fits, *score, "score dialog");
        h->Key(plat::KeyEnter);

        cCommandBar& bar = *h->Frame()->CommandBar;
        int buttons = 0;
        for (cButton* b :
             {bar.StartButton, bar.ScoreButton, bar.HelpButton, bar.AboutButton, bar.ExitButton})
            buttons += b->GetWindowRect().Width();
        fits.Check("command bar", bar.StartButton->Title + " …", buttons, 340);

        int points = 0;
        const std::vector<std::string> card =
            cAboutDialog::CardLines(plat::Tr(cAboutDialog::CardText()), points);
        fits.Check("About box, card lines", card.empty() ? "" : card.front(),
                   static_cast<int>(card.size()), cAboutDialog::kCardMaxLines);
        for (const std::string& line : card)
            fits.Check("About box", line, Width(plat::Font(points), line), cAboutDialog::kCardRoom);
        // The credits and the edition line in the font, size and room the box writes them in.
        for (const cAboutDialog::PictureLine& line : cAboutDialog::Credits())
            fits.Check("About box", plat::Tr(line.text), Width(line.Font(), plat::Tr(line.text)),
                       line.Room());
        const cAboutDialog::PictureLine& edition = cAboutDialog::EditionLine();
        for (const char* text : {edition.text, EditionMapText(cEdition::Europe2026)})
            fits.Check("About box, edition line", plat::Tr(text),
                       Width(edition.Font(), plat::Tr(text)), edition.Room());

        h->ClickChild(bar.HelpButton);
        plat::HelpViewer* viewer = plat::CurrentHelpViewer();
        ASSERT_NE(viewer, nullptr);
        using Id = plat::HelpViewer::ButtonId;
        const int left = viewer->ButtonRect(Id::Program).right;
        const int right = viewer->ButtonRect(Id::Up).left;
        fits.Check("help window buttons", plat::Tr("Language") + " … " + plat::Tr("Up"), left + 6,
                   right);
        fits.Check("help window caption", plat::FillIn(plat::Tr("%s Help"), "Tarnwick"),
                   Width(plat::Font(), plat::FillIn(plat::Tr("%s Help"), "Tarnwick")) + 8,
                   plat::HelpViewer::kWidth);
        h->Key(plat::KeyEscape);
    }
};

// Every character of every translation, and the language list's own names, drawn by the
// font: none of them falls back to a box.
TEST_P(CatalogueFit, EveryCharacterIsInTheFont) {
    Start(cEdition::Europe1993);
    for (const plat::Font& font : {plat::Font(10), plat::Font(10, true)}) {
        for (const auto& [key, text] : plat::Current().Translations().Entries()) {
            // A line break of the About box's card breaks its line and is not drawn.
            std::string drawn = text;
            std::erase(drawn, '\n');
            const std::u32string missing = font.Missing(drawn);
            EXPECT_TRUE(missing.empty()) << GetParam() << ": \"" << text << "\" for \"" << key
                                         << "\" has U+" << std::hex << static_cast<int>(missing[0]);
        }
        for (const cLanguage& l : Languages()) EXPECT_EQ(font.Missing(l.Name), U"") << l.Code;
    }
    Exit();
}

TEST_P(CatalogueFit, EveryTextFitsItsPlaceInBothEditions) {
    Fits fits(GetParam());
    for (cEdition edition : {cEdition::Europe1993, cEdition::Europe2026}) {
        Start(edition);
        MapTexts(fits);
        DialogsAndWindows(fits);
        Exit();
    }
    fits.Print();
}

// Every city's label in every picture that shows a name of the language's own, as the details
// view shows it: the frame whole, a pixel of white round the name's ink, clear of the other
// labels and of the frame. (The English pictures have a test of their own.)
TEST_P(CatalogueFit, EveryCityLabelShowsWholeInBothEditions) {
    for (cEdition edition : {cEdition::Europe1993, cEdition::Europe2026}) {
        SCOPED_TRACE(GetParam());
        Start(edition);
        test::ExpectEveryLabelWhole(*h, cTest::Display->GetWindowRect().top, true);
        Exit();
    }
}

// Every box of the fact questions as a question draws it: the frame whole and a pixel of white
// round the text's ink, a last letter's overhang too ("montenegrí" ending a list).
TEST_P(CatalogueFit, EveryChoiceBoxKeepsItsTextInsideInBothEditions) {
    for (cEdition edition : {cEdition::Europe1993, cEdition::Europe2026}) {
        Start(edition);
        const int top = cTest::Display->GetWindowRect().top;
        for (auto& q : h->Frame()->Test->Questions) {
            auto* fact = dynamic_cast<cProvinceInfoQuestion*>(q.get());
            if (!fact) continue;
            cLabelArea box(fact->ShownFact(fact->Province), TPoint(16, 90));
            box.SetRoom(cProvinceInfoQuestion::kChoiceRoom);
            box.DrawNormal();
            h->RunUntilIdle();
            const TRect& b = box.Box;
            EXPECT_EQ(test::BoxFault(h->Screen(), top, b.left, b.top, b.right - 1, b.bottom - 1),
                      "")
                << GetParam() << ": " << box.Text;
        }
        Exit();
    }
}

// A translated help text is taken only with the links of its English; none is left out.
TEST_P(CatalogueFit, EveryHelpTranslationKeepsItsLinks) {
    Start(cEdition::Europe1993);
    plat::Result<plat::HelpFile> english = plat::LoadHelpFile(
        test::SourcePath("resources/help/Tarnwick.hlp").string(), plat::HelpSignature("Tarnwick"));
    ASSERT_TRUE(english) << english.Error().ToString();
    std::vector<std::string> rejected;
    plat::TranslateHelp(
        *english, [](std::string_view text) { return plat::TrFind("help", text); }, &rejected);
    for (const std::string& r : rejected)
        ADD_FAILURE() << GetParam() << ": the help text \"" << r
                      << "\" is translated with other links than its English";
    Exit();
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueFit, ::testing::ValuesIn(Codes()),
                         [](const auto& info) { return info.param; });

}  // namespace
