/*
 * Pins the seeded generator to the classic linear congruential sequence, checks that each thread
 * keeps its own state, and checks the range of RandomSigned.
 */
#include "demo/platform/random.h"

#include <gtest/gtest.h>

#include <thread>

namespace lantern {
namespace {

// The first numbers of the classic sequence for seed 1 and for seed 115 (the scatter's seed).
TEST(RandomTest, FollowsTheClassicSequence) {
    SeedRandom(1);
    EXPECT_EQ(Random(), 41);
    EXPECT_EQ(Random(), 18467);
    EXPECT_EQ(Random(), 6334);
    SeedRandom(115);
    const int first = Random();
    // The first output is computed by hand: state = seed * 214013 + 2531011, and the result keeps
    // bits 16 to 30.
    EXPECT_EQ(first, static_cast<int>(((115u * 214013u + 2531011u) >> 16) & 32767u));
}

// Seeding and drawing in another thread leaves the main thread's state alone, and reseeding main
// with 7 repeats its first value.
TEST(RandomTest, EachThreadHasItsOwnState) {
    SeedRandom(7);
    const int mainFirst = Random();
    int otherFirst = -1;
    std::thread other([&] {
        SeedRandom(7);
        otherFirst = Random();
    });
    other.join();
    EXPECT_EQ(mainFirst, otherFirst);
    SeedRandom(7);
    EXPECT_EQ(Random(), mainFirst);
}

TEST(RandomTest, SignedRangeIsCentredOnZero) {
    SeedRandom(3);
    // Every one of 1000 draws falls in [-0.5, 0.5], with both ends allowed.
    for (int i = 0; i < 1000; ++i) {
        const float value = RandomSigned();
        EXPECT_GE(value, -0.5f);
        EXPECT_LE(value, 0.5f);
    }
}

} // namespace
} // namespace lantern
