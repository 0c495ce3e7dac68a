#include "audio/mix/DryWetEqualPower.h"

#include "audio/mix/EqualPowerGains.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
constexpr float halfPi = 1.5707964f;

// Chosen once, when the library is loaded.
const EqualPowerGainsFunction gainsFor = chooseEqualPowerGains();
} // namespace

DryWetEqualPower::DryWetEqualPower (const ServiceProvider& serviceProvider, StereoBlock& mainBlock,
                                    StereoBlock& dryBlock, ValuePort& mixValues, const ValuePort& fadeValues,
                                    const ValuePort& gateValues, AudioClient& wetClient)
    : AudioClient (serviceProvider),
      main (mainBlock),
      dry (dryBlock),
      mixPort (mixValues),
      fadePort (fadeValues),
      gatePort (gateValues),
      wet (wetClient)
{
}

void DryWetEqualPower::process (int numSamples)
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    if (takesDry())
        dry.copyFrom (main, n);
    wet.process (n);
    if (gatePort.isConstant() && gatePort.first() <= 0.0f)
    {
        main.copyFrom (dry, n);
        return;
    }
    if (! main.isConstant())
    {
        applyFadeToMix (n);
        mix (n);
    }
    if (gatePort.perSample || gatePort.first() < 1.0f)
        blendWithDry (n);
}

bool DryWetEqualPower::takesDry() const noexcept
{
    // The gate blends with dry (or leaves dry alone) unless it stands open.
    if (gatePort.perSample || gatePort.first() < 1.0f)
        return true;
    // mix() leaves the wet block untouched only for a constant mix that,
    // scaled by a constant fade, comes to full wet; applyFadeToMix() gives
    // exactly this product (1 times the fade is the fade).
    return mixPort.perSample || fadePort.perSample || ! (mixPort.first() * fadePort.first() >= 1.0f);
}

void DryWetEqualPower::blendWithDry (int n) noexcept
{
    main.expand (n);
    const float* g = gatePort.data();
    const bool gateMoves = gatePort.perSample;
    const bool dryMoves = dry.perSample;
    for (int i = 0; i < n; ++i)
    {
        const float share = gateMoves ? g[i] : g[0];
        const float dryLeft = dryMoves ? dry.left[i] : dry.left[0];
        const float dryRight = dryMoves ? dry.right[i] : dry.left[0];
        // Written so that a mix equal to the dry signal (the effect off)
        // stays the dry signal exactly.
        main.left[i] = dryLeft + (main.left[i] - dryLeft) * share;
        main.right[i] = dryRight + (main.right[i] - dryRight) * share;
    }
}

void DryWetEqualPower::applyFadeToMix (int n) noexcept
{
    float* m = mixPort.data();
    const float* f = fadePort.data();

    if (mixPort.isConstant())
    {
        const float g = m[0];
        if (g == 1.0f)
        {
            mixPort.perSample = fadePort.perSample;
            std::copy (f, f + (fadePort.perSample ? n : 1), m);
        }
        else if (g == 0.0f)
        {
        }
        else if (fadePort.perSample)
        {
            for (int i = 0; i < n; ++i)
                m[i] = f[i] * g;
            mixPort.perSample = true;
        }
        else
        {
            m[0] = g * f[0];
        }
        return;
    }

    if (fadePort.isConstant())
    {
        const float fade = f[0];
        if (fade == 0.0f)
            mixPort.setConstant (0.0f);
        else if (fade != 1.0f)
            for (int i = 0; i < n; ++i)
                m[i] *= fade;
        return;
    }

    for (int i = 0; i < n; ++i)
        m[i] *= f[i];
}

void DryWetEqualPower::mix (int n) noexcept
{
    const float* m = mixPort.data();
    const bool dryMoves = dry.perSample;
    const auto dryAt = [this, dryMoves] (int channel, int i)
    { return dryMoves ? dry.channel (channel)[i] : dry.left[0]; };

    if (mixPort.isConstant())
    {
        if (m[0] >= 1.0f)
            return;
        const float s = std::sin (m[0] * halfPi);
        const float c = std::cos (m[0] * halfPi);
        for (int i = 0; i < n; ++i)
        {
            main.left[i] = dryAt (0, i) * c + main.left[i] * s;
            main.right[i] = dryAt (1, i) * c + main.right[i] * s;
        }
        return;
    }

    // A gliding mix: its gains for the whole block at once, in vectors.
    float wetGain[maxSubBlockSize], dryGain[maxSubBlockSize];
    const int count = std::min (n, maxSubBlockSize);
    gainsFor (m, count, wetGain, dryGain);
    for (int i = 0; i < count; ++i)
    {
        main.left[i] = dryAt (0, i) * dryGain[i] + main.left[i] * wetGain[i];
        main.right[i] = dryAt (1, i) * dryGain[i] + main.right[i] * wetGain[i];
    }
}
} // namespace lullspan
