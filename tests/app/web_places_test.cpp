// The screen points the browser test acts on (tests/web/places.txt): each must still do here,
// on the headless program, what the browser test expects of it there. A change to the map or
// the layout that moves one shows here first, with the point it should be now.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/SelectQuestionDialog.h"
#include "context/Highlight.h"
#include "geo/Line.h"
#include "geo/ProvinceArea.h"
#include "tests/support/Files.h"
#include "tests/support/Named.h"
#include "tests/support/ProgramTest.h"

namespace {

using test::OpenDialog;

// Lines "what: x y" or "what: left top right bottom", by what they name.
std::map<std::string, std::vector<int>> ReadPlaces() {
    std::ifstream in(test::SourcePath("tests/web/places.txt"));
    std::map<std::string, std::vector<int>> places;
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        std::istringstream numbers(line.substr(colon + 1));
        std::vector<int>& v = places[line.substr(0, colon)];
        for (int n; numbers >> n;) v.push_back(n);
    }
    return places;
}

}  // namespace

class WebPlaces : public test::ProgramTest {
  protected:
    std::map<std::string, std::vector<int>> places = ReadPlaces();

    std::vector<int> Numbers(const std::string& key, size_t count) {
        auto it = places.find(key);
        EXPECT_TRUE(it != places.end() && it->second.size() == count)
            << "tests/web/places.txt has no " << key << " of " << count << " numbers";
        return it != places.end() && it->second.size() == count ? it->second
                                                                : std::vector<int>(count, -100);
    }
    plat::Point At(const std::string& key) {
        std::vector<int> v = Numbers(key, 2);
        return {v[0], v[1]};
    }
};

TEST_F(WebPlaces, TheButtonsAreWhereThePageIsClicked) {
    for (const char* name : {"about", "start test", "exit"}) {
        SCOPED_TRACE(name);
        plat::Rect r = h.ButtonRect(name);
        plat::Point p = At(std::string("button ") + name);
        EXPECT_TRUE(r.Contains(p))
            << "a point inside: " << (r.left + r.right) / 2 << " " << (r.top + r.bottom) / 2;
    }
}

TEST_F(WebPlaces, TheCountriesLieUnderTheirPoints) {
    for (const char* name : {"Austria", "Andorra"}) {
        SCOPED_TRACE(name);
        cProvinceArea* area = test::Named(*cTest::ProvinceAreas, name);
        ASSERT_NE(area, nullptr);
        plat::Point p = At(std::string("country ") + name);
        EXPECT_TRUE(SpanHitTest(*area, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y - top)))
            << "a point inside: " << area->Spans[0].left << " " << top + area->Spans[0].top;
    }
}

// Today's Europe, chosen for the run as the page's address "?europe=2026" chooses it: the
// point the browser test moves to lies in Kosovo, which lights up and is named.
class WebPlacesToday : public WebPlaces {
  protected:
    void SetUp() override {
        h.StartAndSettle(
            [] { return new cTarnwickApplication(ParseCommandLine({"--europe=2026"}).europe); });
        FindDisplay(*cTest::Display);
    }
};

TEST_F(WebPlacesToday, KosovoLiesUnderItsPoint) {
    cProvinceArea* kosovo = nullptr;
    for (cProvinceArea* a : *cTest::ProvinceAreas)
        if (a->GetName() == "Kosovo") kosovo = a;
    ASSERT_NE(kosovo, nullptr);
    plat::Point p = At("country Kosovo");
    EXPECT_TRUE(SpanHitTest(*kosovo, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y - top)))
        << "a point inside: " << kosovo->Spans[0].left << " " << top + kosovo->Spans[0].top;
    h.Move(p.x, p.y);
    EXPECT_EQ(h.StatusText(), "Kosovo - Click left button for details");
    EXPECT_EQ(h.Pixel(p.x, p.y), kStandardHighlight.Area);  // lit
}

// The choice of one country question: the other four boxes unchecked, the slider's thumb
// dragged to its left end, OK; the question that follows is answered by a click on Austria
// (right or wrong, it is judged) and the score shows.
TEST_F(WebPlaces, OneCountryQuestionChosenAndAnswered) {
    h.ClickButton("start test");
    cSelectQuestionDialog* d = OpenDialog<cSelectQuestionDialog>();
    ASSERT_NE(d, nullptr);
    struct Box {
        const char* name;
        TCheckBox* box;
    };
    for (Box b : {Box{"check water", d->WaterBox}, Box{"check capitals", d->CapitalsBox},
                  Box{"check language", d->LanguageBox}, Box{"check money", d->MonitaryUnitBox}}) {
        SCOPED_TRACE(b.name);
        TRect r = b.box->GetWindowRect();
        plat::Point p = At(b.name);
        EXPECT_TRUE(r.Contains(TPoint(p.x, p.y)))
            << "a point inside: " << r.left + 5 << " " << (r.top + r.bottom) / 2;
        h.Click(p.x, p.y);
        EXPECT_EQ(b.box->GetCheck(), BF_UNCHECKED);
    }
    TRect r = d->CountSlider->GetWindowRect();
    TRect t = d->CountSlider->ThumbRect();
    TRect ok = d->ChildWithId(IDOK)->GetWindowRect();
    plat::Point thumb = At("drag thumb"), end = At("drag end"), okAt = At("button OK");
    h.Move(thumb.x, thumb.y);
    h.Press(thumb.x, thumb.y);
    h.Move(end.x, end.y);
    h.Release(end.x, end.y);
    EXPECT_EQ(d->CountSlider->GetPosition(), 1)
        << "the thumb: " << r.left + (t.left + t.right) / 2 << " " << r.top + 5
        << "; the end: " << r.left - 40 << " " << r.top + 5;
    EXPECT_TRUE(ok.Contains(TPoint(okAt.x, okAt.y)))
        << "OK: " << (ok.left + ok.right) / 2 << " " << (ok.top + ok.bottom) / 2;
    h.Click(okAt.x, okAt.y);
    EXPECT_EQ(OpenDialog<cSelectQuestionDialog>(), nullptr);
    EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", -1), 1);
    EXPECT_EQ(SettingsProfile.GetInt("IncludeCapitals", -1), 0);
    h.Advance(3000);  // the prompt typed out
    plat::Point austria = At("country Austria");
    h.Click(austria.x, austria.y);
    h.Advance(10000);  // the flashing of a wrong answer, the pause after it
    EXPECT_EQ(h.StatusText(), "Test Completed");
    EXPECT_GT(plat::TheWindowManager().ModalDepth(), 0);  // the score
}

// A click on Andorra opens its details; a click on the view's OK closes them.
TEST_F(WebPlaces, TheDetailsViewClosesAtItsOk) {
    plat::Point andorra = At("country Andorra"), ok = At("details OK");
    h.Click(andorra.x, andorra.y);
    ASSERT_TRUE(cProvinceArea::OkButton->IsWindowVisible());
    TRect r = cProvinceArea::OkButton->GetWindowRect();
    EXPECT_TRUE(r.Contains(TPoint(ok.x, ok.y)))
        << "OK: " << (r.left + r.right) / 2 << " " << (r.top + r.bottom) / 2;
    h.Click(ok.x, ok.y);
    EXPECT_FALSE(cProvinceArea::OkButton->IsWindowVisible());
}

// The About box covers this rectangle of the screen.
TEST_F(WebPlaces, TheAboutBoxStandsInItsBox) {
    h.ClickButton("about");
    TWindow* about = OpenDialog<cAboutDialog>();
    ASSERT_NE(about, nullptr);
    TRect r = about->GetWindowRect();
    std::vector<int> box = Numbers("box About", 4);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), box)
        << "the box: " << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    TRect ok = static_cast<cAboutDialog*>(about)->OkButton->GetWindowRect();
    plat::Point okAt = At("about OK");
    EXPECT_TRUE(ok.Contains(TPoint(okAt.x, okAt.y)))
        << "OK: " << (ok.left + ok.right) / 2 << " " << (ok.top + ok.bottom) / 2;
    h.Click(okAt.x, okAt.y);
    EXPECT_EQ(OpenDialog<cAboutDialog>(), nullptr);
}
