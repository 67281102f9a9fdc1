// A test of the engine on a frame of the program's shape: a test object of the engine's own
// with the program's facts and no questions, so that browse mode and the shared context are
// seen as in the program, without the catalogue or the application.
#pragma once

#include "engine/Test.h"
#include "tests/support/MapTest.h"

namespace test {

class cPlainTest : public cTest {
  public:
    cPlainTest(cStatusBar* bar, cTestDisplay* display) : cTest(bar, display) {
        LoadMapFacts();
        BuildQuestions();
    }
    cQuestion* NextQuestion() override { return nullptr; }
    void ShowScore() override {}
    bool SelectQuestions() override { return false; }
    int16_t QuestionsRequested() override { return 0; }
};

class EngineTest : public ScreenTest<MapHarness> {
  protected:
    cPlainTest* Test = nullptr;

    void SetUp() override {
        h.StartFrame(
            [this](cStatusBar* bar, cTestDisplay* display) { Test = new cPlainTest(bar, display); },
            [this] {
                delete Test;
                Test = nullptr;
            });
        FindDisplay(*h.Display());
    }
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.Exit();
    }
};

}  // namespace test
