/*
 * Tests a stereo ring buffer of left and right sample arrays: its default size, how append moves a
 * write index that wraps and counts filled samples up to the capacity, and how restart rewinds to
 * index zero while zeroing a given number of trailing slots.
 */
#include "audio/slowdown/StereoHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::test::StereoHistoryTest
{
namespace
{
TEST (StereoHistory, StartsZeroedWithTheDefaultCapacity)
{
    StereoHistory history;
    EXPECT_EQ (history.capacity(), 4194304);
    // The mask is one less than the capacity.
    EXPECT_EQ (history.mask(), 4194303);
    EXPECT_EQ (history.writeIndex(), 0);
    EXPECT_EQ (history.filled(), 0);
    EXPECT_EQ (history.left()[12345], 0.0f);
    EXPECT_EQ (history.right()[history.capacity() - 1], 0.0f);
}

TEST (StereoHistory, AppendWrapsAroundAndCountsUpToCapacity)
{
    StereoHistory history (16);
    std::vector<float> left (12), right (12);
    for (int i = 0; i < 12; ++i)
    {
        left[(size_t) i] = (float) i;
        right[(size_t) i] = (float) -i;
    }
    history.append (left.data(), right.data(), 12);
    EXPECT_EQ (history.writeIndex(), 12);
    EXPECT_EQ (history.filled(), 12);

    history.append (left.data(), right.data(), 12);
    // Twelve plus twelve is 24, which wraps to 8 in a 16-slot buffer; filled stops at the capacity
    // instead of reaching 24.
    EXPECT_EQ (history.writeIndex(), 8);
    EXPECT_EQ (history.filled(), 16);
    // The second append's first four samples at 12..15, the rest at 0..7.
    EXPECT_EQ (history.left()[12], 0.0f);
    EXPECT_EQ (history.left()[15], 3.0f);
    EXPECT_EQ (history.left()[0], 4.0f);
    EXPECT_EQ (history.right()[7], -11.0f);
}

TEST (StereoHistory, RestartClearsTheSlotsBeforeIndexZero)
{
    StereoHistory history (64);
    std::vector<float> ones (64, 1.0f);
    history.append (ones.data(), ones.data(), 64);
    // Restarting with 31 zeroes the 31 slots that end just before index zero, 33 through 63, and
    // leaves 0 through 32 holding ones.
    history.restart (31);
    EXPECT_EQ (history.writeIndex(), 0);
    EXPECT_EQ (history.filled(), 0);
    EXPECT_EQ (history.left()[33], 0.0f);
    EXPECT_EQ (history.right()[63], 0.0f);
    EXPECT_EQ (history.left()[32], 1.0f); // only 31 slots
    EXPECT_EQ (history.left()[0], 1.0f);
}
} // namespace
} // namespace lullspan::test::StereoHistoryTest
