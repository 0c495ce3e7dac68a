/*
 * Gives the float members their defaults and value-to-text converters, and hands the type's
 * description to the base.
 */
#include "product/state/PluginState.h"

#include "product/state/PluginStateDescriptor.h"
#include "product/state/SmoothLengthText.h"
#include "product/state/SplitFrequencyText.h"
#include "product/state/ValueFormatting.h"

namespace lullspan
{
namespace
{
    // Through smoothLengthFor this is "Sust." smoothing of 4.4 ms: t = (0.643 - 0.55) / 0.45 ≈
    // 0.207, and 0.5 × t³ ≈ 0.0044 s.
    constexpr float defaultSmoothLength = 0.643f;
}

PluginState::PluginState (const ServiceProvider& registry)
    : PluginStateBase (registry),
      smoothLength (defaultSmoothLength, StringConverterFactory::createForFloat (&smoothLengthToText)),
      splitLow (0.0f, StringConverterFactory::createForFloat (&splitLowToText)),
      // The high split's text shows the frequency in use, which depends on
      // this state's low split.
      splitHigh (1.0f, StringConverterFactory::createForFloat ([this] (float value)
                                                               { return splitHighToText (value, splitLow.getValue()); })),
      mix (1.0f, StringConverterFactory::createForFloat (&formatPercent)),
      mainVolume (1.0f)
{
}

PluginState::~PluginState()
{
    releaseInstalledModifier();
}

const TypeDescriptor& PluginState::getTypeDescriptor() const
{
    return getPluginStateDescriptor();
}
} // namespace lullspan
