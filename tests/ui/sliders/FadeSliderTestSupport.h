#pragma once

#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/EnumState.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SpyAdapter.h"
#include "ui/support/TestMouse.h"
#include "ui/svg/UiCache.h"

namespace lullspan
{
namespace fadetest
{
// A fade time with the product's eleven steps.
enum class Fade : int
{
    instant,
    fast,
    s2,
    s3,
    s4,
    s5,
    s6,
    s7,
    s8,
    s9,
    s10
};
// One value only.
enum class Single : int
{
    only
};
} // namespace fadetest

template <>
struct EnumStateTraits<fadetest::Fade> : EnumCountTraits<11>
{
};
template <>
struct EnumStateTraits<fadetest::Single> : EnumCountTraits<1>
{
};

namespace test
{
// A fade slider at the product's 191 x 29 on an eleven-step state seen
// through a spy, with the running fade's on/off state and its amount.
struct FadeSliderFixture
{
    EditorTestServices services;
    TestMouse& mouse = addTestMouse (services);
    EnumState<fadetest::Fade> state { fadetest::Fade::instant };
    // Also notes how many gestures had begun at the first write.
    struct OrderSpy : SpyAdapter
    {
        using SpyAdapter::SpyAdapter;
        void setNormalised (float v, const StateUpdateContext& c) override
        {
            if (written.empty())
                *beginsAtFirstWrite = begins;
            SpyAdapter::setNormalised (v, c);
        }
        int* beginsAtFirstWrite = nullptr;
    };
    int beginsAtFirstWrite = -1;
    OrderSpy spy { state };
    BoolState fadeOn { true };
    std::atomic<float> amount { 0.0f };
    std::unique_ptr<FadeSliderControl> slider;

    explicit FadeSliderFixture (bool ascending, int width = 191, bool withAdapter = true)
    {
        spy.beginsAtFirstWrite = &beginsAtFirstWrite;
        services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
        slider = std::make_unique<FadeSliderControl> (services,
                                                      withAdapter ? ValueAdapterCarrier { &spy, false } : ValueAdapterCarrier {},
                                                      ascending, fadeOn, &amount, StyleWrapper {});
        slider->setBounds (0, 0, width, 29);
    }

    void setIndex (int i) { state.setIndex (i, {}); }
};
} // namespace test
} // namespace lullspan
