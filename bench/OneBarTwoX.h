#pragma once

#include "testkit/TestStates.h"

namespace lullspan::bench
{
// The graph's states at their construction defaults with the effect set to
// "1 Bar" and "2x", the settings a user typically plays with.
struct OneBarTwoX : test::TestStates
{
    OneBarTwoX()
    {
        loopLength.setValue (Defs::LfoLength::oneBar);
        mode.setValue (Defs::Mode::two);
    }
};
} // namespace lullspan::bench
