// The test object: the shared map context it sets up and releases, browse mode at the start.
#include <gtest/gtest.h>

#include "context/TestDisplay.h"
#include "engine/RandomIterator.h"
#include "engine/Test.h"
#include "engine/Tutor.h"
#include "tests/support/EngineTest.h"

class TestCore : public test::EngineTest {};

TEST_F(TestCore, TheTestSetsUpTheSharedContextAndBrowseMode) {
    EXPECT_EQ(cTest::Display, h.Display());
    EXPECT_EQ(cTest::StatusBar, h.Bar());
    ASSERT_NE(cTest::DC, nullptr);
    ASSERT_EQ(cTest::ProvinceAreas->size(), 42u);  // the facts were loaded into its arrays
    ASSERT_NE(Test->QuestionIterator, nullptr);
    EXPECT_EQ(Test->QuestionIterator->Count, static_cast<int16_t>(Test->Questions.size()));
    // The tutor took the display's hooks when it was made: the map answers the mouse.
    EXPECT_EQ(h.Display()->PaintHook.Receiver, Test->Tutor.get());
    EXPECT_EQ(h.Display()->MouseMoveHook.Receiver, Test->Tutor.get());
    EXPECT_EQ(h.Display()->LeftButtonHook.Receiver, Test->Tutor.get());
    EXPECT_FALSE(Test->Running);
    EXPECT_FALSE(Test->FinishedCallback.IsSet());
    h.Exit();
    EXPECT_EQ(cTest::DC, nullptr);  // released with the test at the end
    EXPECT_EQ(cTest::Areas, nullptr);
}
