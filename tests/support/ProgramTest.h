// A test of the whole program, started and settled (the About box closed).
#pragma once

#include <string>

#include "engine/Test.h"
#include "geo/Line.h"
#include "geo/ProvinceArea.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScreenTest.h"

namespace test {

class ProgramTest : public ScreenTest<AppHarness> {
  protected:
    void SetUp() override {
        h.StartAndSettle();
        FindDisplay(*cTest::Display);
    }
    // A screen point inside the country: the middle of its middle span.
    plat::Point InCountry(const std::string& name) {
        for (cProvinceArea* a : *cTest::ProvinceAreas) {
            if (a->GetName() != name) continue;
            const cLine& s = a->Spans[a->Spans.size() / 2];
            return {(s.left + s.right) / 2, top + s.top};
        }
        ADD_FAILURE() << "no country " << name;
        return {};
    }
    // Whatever dialog is still open is closed, then the program.
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.ClickButton("exit");
    }
};

}  // namespace test
