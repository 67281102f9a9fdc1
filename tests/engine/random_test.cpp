// The shared pseudo-random generator and the random-order iterator.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "engine/RandomIterator.h"
#include "tests/support/Harness.h"

// Checks the shared generator against its recurrence and the random-order iterator against its
// promise of one complete pass. The generator keeps a single state that every rand call advances,
// so the tests reseed whenever they need the same number twice. The iterator tests run in a
// fixture whose harness supplies the clock, and walk a pass with Done, Current and ++ before
// comparing what was delivered.
TEST(Random, IsTheLinearCongruentialGeneratorOfBits16To30) {
    rnd::srand(1);
    // state 1 * 22695477 + 1 = 22695478 -> bits 16..30 = 346
    EXPECT_EQ(rnd::rand(), 346);
    uint32_t state = 22695478u;
    for (int i = 0; i < 100; ++i) {
        state = state * 22695477u + 1u;
        EXPECT_EQ(rnd::rand(), static_cast<int>((state >> 16) & 0x7FFF));
    }
    rnd::srand(7);
    int a = rnd::rand();
    rnd::srand(7);
    EXPECT_EQ(rnd::rand(), a);
}

TEST(Random, PositionsAreScaledNotTakenModulo) {
    for (int seed = 0; seed < 50; ++seed) {
        rnd::srand(static_cast<uint32_t>(seed));
        int16_t p = rnd::Below(5);
        rnd::srand(static_cast<uint32_t>(seed));
        // The product is divided by 32768, the size of rand's range, so the largest value 32767
        // gives 163835 / 32768 = 4 and never 5.
        EXPECT_EQ(p, (5 * rnd::rand()) / 32768);
        EXPECT_GE(p, 0);
        EXPECT_LT(p, 5);
    }
}

class Iterator : public ::testing::Test {
  protected:
    test::Harness h;  // the clock the iterator seeds from
};

TEST_F(Iterator, OnePassDeliversEveryElementOnceAndThenStaysDone) {
    for (int n : {1, 2, 7, 183}) {
        SCOPED_TRACE(n);
        std::vector<int> values(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = i;
        xArrayIteratorRandom<int> it(values);
        std::vector<int> seen;
        while (!it.Done()) {
            seen.push_back(it.Current());
            ++it;
        }
        ASSERT_EQ(static_cast<int>(seen.size()), n);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, values);
        // Stepping past the end must be harmless: Done stays true and no second pass starts.
        ++it;
        ++it;
        EXPECT_TRUE(it.Done());
    }
}

TEST_F(Iterator, RestartInTheMiddleBeginsAFreshPass) {
    std::vector<int> values{10, 20, 30, 40};
    xArrayIteratorRandom<int> it(values);
    ++it;
    ++it;
    it.Restart();
    std::set<int> seen;
    while (!it.Done()) {
        seen.insert(it.Current());
        ++it;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Iterator, ElementsAppendedLaterAreNeverDelivered) {
    std::vector<int> values{1, 2, 3};
    // Room for ten keeps push_back from reallocating, so the elements stay where they were when
    // the iterator was made.
    values.reserve(10);
    xArrayIteratorRandom<int> it(values);
    values.push_back(4);
    std::set<int> seen;
    while (!it.Done()) {
        seen.insert(it.Current());
        ++it;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(Iterator, AnEmptyArrayIsDoneAtOnce) {
    std::vector<int> none;
    xArrayIteratorRandom<int> it(none);
    EXPECT_TRUE(it.Done());
    ++it;
    EXPECT_TRUE(it.Done());
}

TEST_F(Iterator, TwoRestartsInOneSecondGiveTheSameOrder) {
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    auto order = [&] {
        xArrayIteratorRandom<int> it(values);
        std::vector<int> seen;
        while (!it.Done()) {
            seen.push_back(it.Current());
            ++it;
        }
        return seen;
    };
    std::vector<int> first = order();
    EXPECT_EQ(order(), first);
    h.Backend().AdvanceClock(1000);  // the next second reseeds differently
    bool differs = false;
    // Two different seeds can give the same order by chance, so up to five later seconds are tried
    // and one differing order is enough.
    for (int i = 0; i < 5 && !differs; ++i) {
        differs = order() != first;
        h.Backend().AdvanceClock(1000);
    }
    EXPECT_TRUE(differs);
}
