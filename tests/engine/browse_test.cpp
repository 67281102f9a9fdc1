// Browse mode driven as a user: the pointer over countries and seas, the status text, the
// click sound, and a click on a country opening its details.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "context/Button.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "engine/Test.h"
#include "engine/Tutor.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Named.h"

namespace {

const plat::COLORREF kRed = plat::RGB(255, 0, 0);
const plat::COLORREF kGreen = plat::RGB(0, 128, 0);
const plat::COLORREF kBlue = plat::RGB(0, 0, 255);

cArea* Named(const std::string& name) {
    return test::Named(*cTest::Areas, name);
}

// A pixel inside the area, from the middle of its outline; x-end is the border, so the
// point stays left of it.
TPoint Inside(const std::string& name) {
    cArea* a = Named(name);
    const std::vector<cLine>* spans = nullptr;
    if (auto* p = dynamic_cast<cProvinceArea*>(a)) spans = &p->Spans;
    if (auto* w = dynamic_cast<cWaterArea*>(a)) spans = &w->Spans;
    for (size_t i = spans->size() / 2; i < spans->size(); ++i) {
        const cLine& s = (*spans)[i];
        if (s.right - s.left >= 2) return {(s.left + s.right) / 2, s.top};
    }
    return {spans->front().left, spans->front().top};
}

// A pixel of open water of the named lake, from the map generator's list of lakes (one
// lake a line, spans as in the outlines).
TPoint InLake(const std::string& name) {
    std::ifstream in(test::SourcePath("tools/generate/geodata/out/lakes.json"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("\"name\":\"" + name + "\"") == std::string::npos) continue;
        int x1 = 0, y = 0, x2 = 0;
        size_t at = line.find("[[");
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "[[%d,%d,%d", &x1, &y, &x2) == 3)
            return {x1, y};
    }
    return {-1, -1};
}

}  // namespace

class Browse : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(cTest::ClickSound, nullptr);
    }
    void MoveTo(TPoint p) { h.Move(p.x, top + p.y); }
    void ClickAt(TPoint p) { h.Click(p.x, top + p.y); }
    using EngineTest::At;
    plat::COLORREF At(TPoint p) { return At(p.x, p.y); }
    std::vector<std::string> Plays() {
        std::vector<std::string> out;
        for (const plat::SoundLogEntry& e : h.Backend().SoundLog())
            if (e.kind == plat::SoundLogEntry::Play) out.push_back(e.label);
        return out;
    }
};

TEST_F(Browse, FromCountryToNeighbourToSeaToNothing) {
    const TPoint spain = Inside("Spain"), france = Inside("France"),
                 biscay = Inside("Bay of Biscay");
    ASSERT_EQ(At(spain), kGreen);
    ASSERT_EQ(At(biscay), kBlue);

    MoveTo(spain);
    EXPECT_EQ(h.StatusText(), "Spain - Click left button for details");
    EXPECT_EQ(At(spain), kRed);

    h.Backend().ClearSoundLog();
    MoveTo(france);
    EXPECT_EQ(At(spain), kGreen);
    EXPECT_EQ(At(france), kRed);
    EXPECT_EQ(Plays(), std::vector<std::string>{"SOUND_CLICK"});
    EXPECT_EQ(h.StatusText(), "France - Click left button for details");

    // Within the highlighted country nothing changes and nothing plays.
    h.Backend().ClearSoundLog();
    MoveTo({france.x + 1, france.y});
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(At(france), kRed);

    MoveTo(biscay);
    EXPECT_EQ(h.StatusText(), "Bay of Biscay");
    EXPECT_EQ(At(france), kGreen);
    EXPECT_EQ(At(biscay), kRed);

    // The map's frame belongs to no area.
    h.Backend().ClearSoundLog();
    MoveTo({0, 0});
    EXPECT_EQ(h.StatusText(), "");
    EXPECT_EQ(At(biscay), kBlue);
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(Test->Tutor->Hover, -1);
}

TEST_F(Browse, ALakeIsWaterThatNoAreaOwns) {
    const TPoint ladoga = InLake("Ladoga"), russia = Inside("Russia");
    ASSERT_GE(ladoga.x, 0) << "no Ladoga in tools/generate/geodata/out/lakes.json";
    ASSERT_EQ(At(ladoga), kBlue);
    MoveTo(russia);
    EXPECT_EQ(h.StatusText(), "Russia - Click left button for details");
    h.Backend().ClearSoundLog();
    MoveTo(ladoga);
    EXPECT_EQ(h.StatusText(), "");
    EXPECT_EQ(At(ladoga), kBlue);
    EXPECT_EQ(At(russia), kGreen);
    ClickAt(ladoga);
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(At(ladoga), kBlue);
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, Test->Tutor.get());
}

TEST_F(Browse, AClickOnASeaOnlyHighlightsIt) {
    const TPoint biscay = Inside("Bay of Biscay");
    h.Backend().ClearSoundLog();
    ClickAt(biscay);
    EXPECT_EQ(At(biscay), kRed);
    EXPECT_EQ(Plays(), std::vector<std::string>{"SOUND_CLICK"});
    EXPECT_EQ(h.StatusText(), "Bay of Biscay");
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, Test->Tutor.get());
}

TEST_F(Browse, AClickWithoutAMoveHighlightsAndOpensTheDetails) {
    cArea* andorra = Named("Andorra");
    h.Backend().ClearSoundLog();
    ClickAt({146, 320});
    // The click highlighted first (the click sound), then zoomed.
    EXPECT_EQ(Plays(), (std::vector<std::string>{"SOUND_CLICK", "SOUND_ZOOM"}));
    EXPECT_EQ(Test->Tutor->Hover, 0);
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, andorra);
    EXPECT_FALSE(cTest::Display->MouseMoveHook.IsSet());
    EXPECT_FALSE(cTest::Display->LeftButtonHook.IsSet());
    EXPECT_EQ(h.StatusText(), "");
    ASSERT_NE(cProvinceArea::OkButton, nullptr);
    EXPECT_TRUE(cProvinceArea::OkButton->IsWindowVisible());

    // The details view covers the map: the title panel is grey where the map was.
    h.RunUntilIdle();
    EXPECT_EQ(h.Pixel(100, top + 30), plat::RGB(192, 192, 192));

    // Moves over the map do nothing while the view is open.
    h.Backend().ClearSoundLog();
    MoveTo(Inside("France"));
    EXPECT_EQ(h.StatusText(), "");
    EXPECT_TRUE(Plays().empty());

    // OK brings the map back with what lies under the pointer where the button was lit: the
    // Atlantic, not Andorra.
    h.Click(40, top + 385);
    EXPECT_EQ(h.StatusText(), "Atlantic Ocean");
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, Test->Tutor.get());
    EXPECT_FALSE(cProvinceArea::OkButton->IsWindowVisible());
    h.RunUntilIdle();
    EXPECT_EQ(At({146, 320}), kGreen);
    EXPECT_EQ(At({40, 385}), kRed);
    EXPECT_EQ(At(Inside("France")), kGreen);

    // And the map answers the mouse again.
    MoveTo(Inside("France"));
    EXPECT_EQ(h.StatusText(), "France - Click left button for details");
}

TEST_F(Browse, WithoutInterfaceSoundsNothingPlays) {
    cTest::InterfaceSoundsOn = false;
    h.Backend().ClearSoundLog();
    MoveTo(Inside("Spain"));
    ClickAt(Inside("Spain"));
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, Named("Spain"));
    cTest::InterfaceSoundsOn = true;
}

TEST_F(Browse, LeavingEveryAreaClearsTheStatusEachTimeSilently) {
    const TPoint spain = Inside("Spain");
    MoveTo(spain);
    h.Backend().ClearSoundLog();
    MoveTo({0, 0});  // the map's frame: no area
    EXPECT_EQ(At(spain), kGreen);
    EXPECT_EQ(h.StatusText(), "");
    EXPECT_TRUE(Plays().empty());
    // Nothing highlighted, and still every move outside the areas sets the empty text.
    cTest::StatusBar->SetText("Test Completed");
    MoveTo({1, 0});
    EXPECT_EQ(h.StatusText(), "");
    EXPECT_TRUE(Plays().empty());
}

// Leaving the map ends the highlight whichever way the pointer goes: straight up onto the bar
// above it, or out of the window. What was lit is drawn normal and named no more, silently.
TEST_F(Browse, LeavingTheMapByAnyWayEndsTheHighlight) {
    const TPoint france = Inside("France");
    struct Case {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"onto the bar", [&] { h.Move(france.x, top - 5); }},
        {"out of the window", [&] { h.Leave(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(france);
        ASSERT_EQ(At(france), kRed);
        ASSERT_EQ(h.StatusText(), "France - Click left button for details");
        h.Backend().ClearSoundLog();
        c.leave();
        EXPECT_EQ(At(france), kGreen);
        EXPECT_EQ(h.StatusText(), "");
        EXPECT_TRUE(Plays().empty());
        EXPECT_EQ(Test->Tutor->Hover, -1);
    }
    // With nothing lit, leaving keeps the text the bar shows.
    cTest::StatusBar->SetText("Test Completed");
    MoveTo(france);
    MoveTo({0, 0});
    cTest::StatusBar->SetText("Test Completed");
    h.Leave();
    EXPECT_EQ(h.StatusText(), "Test Completed");
}

TEST_F(Browse, WhileOpenTheMapIgnoresThePointerAndTheHooksComeBack) {
    cTutorController* tutor = Test->Tutor.get();
    const size_t depth = cTest::Display->SavedSettings.size();
    h.Click(146, top + 320);  // Andorra
    EXPECT_EQ(cTest::Display->SavedSettings.size(), depth + 1);
    h.Move(300, top + 200);
    h.Click(300, top + 200);
    EXPECT_EQ(h.StatusText(), "");
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, Named("Andorra"));
    h.Click(40, top + 385);  // OK
    EXPECT_EQ(cTest::Display->SavedSettings.size(), depth);
    EXPECT_EQ(cTest::Display->PaintHook.Receiver, tutor);
    EXPECT_EQ(cTest::Display->MouseMoveHook.Receiver, tutor);
    EXPECT_EQ(cTest::Display->LeftButtonHook.Receiver, tutor);
}
