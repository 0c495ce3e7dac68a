#pragma once

#include "core/state/floats/FloatState.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/leaves/BlockLoadStateModel.h"
#include "core/state/plugin/PluginStateBase.h"
#include "product/state/ProductStates.h"

#include <memory>

namespace lullspan
{
// The product's parameter state: fourteen leaf members after the metadata,
// constructed with their defaults. The members live inside the object for
// its whole life, so the audio side may keep pointers to them. Values change
// only through each member's current modifier (or its ValueAdapter face).
class PluginState : public PluginStateBase
{
public:
    explicit PluginState (const ServiceProvider& registry);
    ~PluginState() override;

    BoolState powerOn { true };
    LoopLengthState loopLength { Defs::LfoLength::sixteenth };
    ModeState mode { Defs::Mode::oneAndAHalf };
    FadeTimeState fadeIn { Defs::FadeTime::fast };
    FadeTimeState fadeOut { Defs::FadeTime::fast };
    FloatState smoothLength;
    FloatState splitLow;
    CrossoverSlopeState splitLowSlope { CrossoverFilterSlope::dB6 };
    FloatState splitHigh;
    CrossoverSlopeState splitHighSlope { CrossoverFilterSlope::dB6 };
    BandState selectedBand { Defs::Band::middle };
    BoolState soloBand { false };
    FloatState mix;
    // The output volume is not part of a document: a load leaves it as the
    // user set it (the member is described, so a plain copy would reset it).
    BlockLoadStateModel<FloatState> mainVolume;

    // The process-wide description (see PluginStateDescriptor).
    const TypeDescriptor& getTypeDescriptor() const override;

    FloatState& getMainVolumeState() override { return mainVolume; }
};
} // namespace lullspan
