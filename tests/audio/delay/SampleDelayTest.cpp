/*
 * Tests fixed-sample delays. `SampleDelay` rounds a requested maximum up to a power-of-two ring on
 * both channels, shifts each channel by the set amount and keeps samples across calls.
 * `LatencyCompensationDelay` works out its length from the sample rate and recomputes it when the
 * rate changes.
 */
#include "audio/delay/LatencyCompensationDelay.h"
#include "audio/delay/SampleDelay.h"
#include "audio/support/AudioTestContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::test::SampleDelayTest
{
namespace
{
TEST (SampleDelay, RingsAreSizedToPowersOfTwo)
{
    ServiceProvider provider;
    SampleDelay delay (provider);
    struct Case
    {
        int request, size, mask, capacity;
    };
    // Each case reads request, size, mask, capacity. For example, request 5 rounds up to size 8
    // with mask 7. Request 0 gives size 0 and mask 0 but still a capacity of 1.
    const Case cases[] = { { 0, 0, 0, 1 }, { 1, 1, 0, 1 }, { 2, 2, 1, 2 }, { 5, 8, 7, 8 }, { 8, 8, 7, 8 }, { 9, 16, 15, 16 } };
    for (const auto& c : cases)
    {
        delay.setMaximumDelay (c.request);
        for (const auto* ring : { &delay.getLeftRing(), &delay.getRightRing() })
        {
            EXPECT_EQ (ring->size, c.size) << c.request;
            EXPECT_EQ (ring->mask, c.mask) << c.request;
            EXPECT_EQ (ring->capacity, c.capacity) << c.request;
            // Every resize starts writing again at index 0.
            EXPECT_EQ (ring->writeIndex, 0) << c.request;
        }
    }
}

TEST (SampleDelay, DelaysAnImpulseByTheSetAmount)
{
    ServiceProvider provider;
    SampleDelay delay (provider);
    delay.setMaximumDelay (8);
    for (int amount : { 0, 1, 3, 7, 8 })
    {
        delay.clear();
        delay.setDelay (amount);
        std::vector<float> left (20, 0.0f), right (20, 0.0f);
        left[2] = 1.0f;
        right[5] = -1.0f;
        // The impulses sit at 2 (left) and 5 (right). With amount 3 they must come out at 5 and 8
        // and nowhere else; amount 8 shows a delay equal to the ring size is allowed.
        delay.process (left.data(), right.data(), 20);
        for (int i = 0; i < 20; ++i)
        {
            EXPECT_EQ (left[(size_t) i], i == 2 + amount ? 1.0f : 0.0f) << amount << " at " << i;
            EXPECT_EQ (right[(size_t) i], i == 5 + amount ? -1.0f : 0.0f) << amount << " at " << i;
        }
    }
    // More than the rings can hold is held to their size.
    delay.setDelay (100);
    // A request of 100 on rings of size 8 is held to 8.
    EXPECT_EQ (delay.getDelay(), 8);
}

TEST (SampleDelay, DelayCarriesAcrossCalls)
{
    ServiceProvider provider;
    SampleDelay delay (provider);
    delay.setMaximumDelay (4);
    delay.setDelay (4);
    float first[3] = { 1.0f, 2.0f, 3.0f };
    float second[3] = { 4.0f, 5.0f, 6.0f };
    // The right pointer is null and only the left channel is checked. With delay 4, `second[1]` is
    // stream sample 4 and carries `first[0]` (1), while `second[0]` is stream sample 3 and still
    // reads the initial silence.
    delay.process (first, nullptr, 3);
    delay.process (second, nullptr, 3);
    EXPECT_EQ (first[0], 0.0f);
    EXPECT_EQ (second[0], 0.0f);
    EXPECT_EQ (second[1], 1.0f);
    EXPECT_EQ (second[2], 2.0f);
}

TEST (LatencyCompensationDelay, LengthFollowsTheSampleRate)
{
    AudioTestContext context (48000.0);
    LatencyCompensationDelay none (context.provider, context.audioMath);
    EXPECT_EQ (none.getDelay(), 0);
    EXPECT_EQ (none.getLeftRing().capacity, 1);

    LatencyCompensationDelay timed (context.provider, context.audioMath, 0.001, 2);
    // At 48 kHz, 0.001 s is 48 samples, and the expected 50 includes the extra 2. At 96 kHz this
    // becomes 96 + 2 = 98, which needs a ring of 128, the next power of two.
    EXPECT_EQ (timed.getDelay(), 50);
    context.audioMath.setSampleRate (96000.0, 512);
    EXPECT_EQ (timed.getDelay(), 98);
    EXPECT_EQ (timed.getLeftRing().size, 128);
}
} // namespace
} // namespace lullspan::test::SampleDelayTest
