// A test of the whole program, started and settled (the About box closed).
#pragma once

#include "engine/Test.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScreenTest.h"

namespace test {

class ProgramTest : public ScreenTest<AppHarness> {
  protected:
    void SetUp() override {
        h.StartAndSettle();
        FindDisplay(*cTest::Display);
    }
    // Whatever dialog is still open is closed, then the program.
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.ClickButton("exit");
    }
};

}  // namespace test
