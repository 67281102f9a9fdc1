// The status bar onto which a text is typed out, one character every 20 ms.
#include <gtest/gtest.h>

#include <string>

#include "context/StatusBar.h"
#include "tests/support/MapHarness.h"

class Typing : public ::testing::Test {
  protected:
    test::MapHarness h;
    cStatusBar* bar = nullptr;
    void SetUp() override {
        h.StartFrame({});
        bar = h.Bar();
    }
    void TearDown() override { h.Exit(); }
};

TEST_F(Typing, ATextAppearsOneCharacterEvery20Milliseconds) {
    bar->SetText("before");
    bar->AnimateText("Locate Spain");  // 12 characters
    h.RunUntilIdle();
    // AnimateText writes nothing itself; the old text stays until the first tick.
    EXPECT_EQ(h.StatusText(), "before");
    for (int tick = 1; tick <= 12; ++tick) {
        h.Advance(20);
        // After tick n the bar shows the first n characters, so at 60 ms it reads "Loc".
        EXPECT_EQ(h.StatusText(), std::string("Locate Spain").substr(0, static_cast<size_t>(tick)));
    }
    // The 12th tick writes the last character but does not yet stop the timer.
    EXPECT_TRUE(bar->GetHandle()->HasTimer(1));
    h.Advance(20);  // the 13th tick stops the timer and changes nothing
    EXPECT_EQ(h.StatusText(), "Locate Spain");
    EXPECT_FALSE(bar->GetHandle()->HasTimer(1));
}

TEST_F(Typing, AnEmptyTextLeavesThePreviousOneAndStopsAtTheFirstTick) {
    bar->SetText("Test Completed");
    bar->AnimateText("");
    h.Advance(20);
    EXPECT_EQ(h.StatusText(), "Test Completed");
    EXPECT_FALSE(bar->GetHandle()->HasTimer(1));
}

TEST_F(Typing, ALongTextIsTypedUpToIts99thCharacter) {
    std::string text(150, 'x');
    // Running through the alphabet instead of repeating one letter makes a skipped or doubled
    // character show.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    bar->AnimateText(text.c_str());
    // 120 ticks are more than enough for 99 characters and the tick that stops the timer.
    h.Advance(20 * 120);
    EXPECT_EQ(h.StatusText(), text.substr(0, 99));
    EXPECT_FALSE(bar->GetHandle()->HasTimer(1));
}

// A character is a character whatever its bytes: Greek (two bytes each) is typed one letter
// a tick, never half of one, and cut at its 99th letter, not its 99th byte.
TEST_F(Typing, LettersOfManyBytesAreTypedWholeAndCountedAsOne) {
    const std::string word = "\u03A0\u03BF\u03CD";  // "Πού", six bytes
    bar->AnimateText(word.c_str());
    h.Advance(20);
    EXPECT_EQ(h.StatusText(), "\u03A0");
    h.Advance(20);
    EXPECT_EQ(h.StatusText(), "\u03A0\u03BF");
    h.Advance(20);
    EXPECT_EQ(h.StatusText(), word);
    std::string text;
    for (int i = 0; i < 150; ++i) text += "\u0416";  // Ж
    bar->AnimateText(text.c_str());
    h.Advance(20 * 120);
    EXPECT_EQ(h.StatusText(), text.substr(0, 2 * 99));
}

TEST_F(Typing, APlainTextDuringTypingIsOverwrittenAtTheNextTick) {
    bar->AnimateText("Locate Spain");
    h.Advance(60);
    // SetText does not end the typing. Three characters are out by now, and the next tick writes
    // the whole beginning "Loca" again instead of adding one letter to the new text.
    bar->SetText("Test Stopped");
    EXPECT_EQ(h.StatusText(), "Test Stopped");
    h.Advance(20);
    EXPECT_EQ(h.StatusText(), "Loca");
}

TEST_F(Typing, ASecondAnimateTextStartsAgainFromItsFirstCharacter) {
    bar->AnimateText("Locate Spain");
    h.Advance(100);
    bar->AnimateText("Which");
    h.Advance(20);
    EXPECT_EQ(h.StatusText(), "W");
    // Four more ticks after the "W" complete the five letters.
    h.Advance(80);
    EXPECT_EQ(h.StatusText(), "Which");
}
