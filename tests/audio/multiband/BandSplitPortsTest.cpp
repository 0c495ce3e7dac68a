#include "audio/multiband/BandSplitPorts.h"

#include <gtest/gtest.h>

namespace lullspan::test::BandSplitPortsTest
{
namespace
{
TEST (BandSplitPorts, KeepsTheLowSplitBelowTheHighOne)
{
    struct Case
    {
        float splitLow, splitHigh, ownLow, ownHigh;
    };
    const Case cases[] = {
        { 0.0f, 1.0f, 0.0f, 1.0f },      // defaults: no split
        { 1.0f, 0.0f, 0.975f, 1.0f },    // crossed over: held apart at the top
        { 0.5f, 0.51f, 0.5f, 0.525f },   // too close: high sits above low
        { 0.3f, 0.7f, 0.3f, 0.7f },
        { 0.99f, 0.995f, 0.975f, 1.0f },
    };
    for (const auto& c : cases)
    {
        FloatState splitLow (c.splitLow), splitHigh (c.splitHigh);
        BandSplitPorts ports (splitLow, splitHigh);
        EXPECT_FLOAT_EQ (ports.ownLow(), c.ownLow) << c.splitLow << " " << c.splitHigh;
        EXPECT_FLOAT_EQ (ports.ownHigh(), c.ownHigh) << c.splitLow << " " << c.splitHigh;
        // The parameters keep what the user set.
        EXPECT_EQ (splitLow.getValue(), c.splitLow);
        EXPECT_EQ (splitHigh.getValue(), c.splitHigh);
    }
}

TEST (BandSplitPorts, FollowsLaterChangesOfEitherSplit)
{
    FloatState splitLow (0.0f), splitHigh (1.0f);
    BandSplitPorts ports (splitLow, splitHigh);
    EXPECT_FALSE (ports.isLowActive());
    EXPECT_FALSE (ports.isHighActive());

    splitLow.setValue (0.6f);
    EXPECT_FLOAT_EQ (ports.ownLow(), 0.6f);
    EXPECT_TRUE (ports.isLowActive());
    EXPECT_FALSE (ports.isHighActive());

    splitHigh.setValue (0.4f);
    EXPECT_FLOAT_EQ (ports.ownHigh(), 0.625f);
    EXPECT_TRUE (ports.isHighActive());

    splitLow.setValue (0.2f);
    EXPECT_FLOAT_EQ (ports.ownHigh(), 0.4f);

    // A moving port keeps its split in use whatever the value.
    splitLow.setValue (0.0f);
    EXPECT_FALSE (ports.isLowActive());
    ports.low.port.perSample = true;
    EXPECT_TRUE (ports.isLowActive());
}
} // namespace
} // namespace lullspan::test::BandSplitPortsTest
