#include "audio/multiband/Multiband.h"

#include <algorithm>

namespace lullspan
{
Multiband::Multiband (const ServiceProvider& serviceProvider, BandSplitPorts& splitPorts, const States& bandStates,
                      const Bandsplit::Blocks& bandBlocks,
                      const std::function<AudioClient& (Defs::Band)>& clientFor)
    : AudioClient (serviceProvider),
      ports (splitPorts),
      states (bandStates),
      blocks (bandBlocks),
      bandsplit (serviceProvider, splitPorts, bandStates.lowSlope, bandStates.highSlope, bandBlocks),
      clients { &clientFor (Defs::Band::low), &clientFor (Defs::Band::middle), &clientFor (Defs::Band::high) }
{
}

void Multiband::reset()
{
    for (auto* client : clients)
        client->reset();
    bandsplit.forgetSections();
}

bool Multiband::isMuted (int band) const noexcept
{
    return stateIsOn (states.soloBand) && stateIndex (states.selectedBand) != band;
}

void Multiband::addBand (const StereoBlock& band, int n) noexcept
{
    if (! band.perSample)
        return;
    blocks.main.expand (n);
    for (int i = 0; i < n; ++i)
    {
        blocks.main.left[i] += band.left[i];
        blocks.main.right[i] += band.right[i];
    }
}

void Multiband::process (int numSamples)
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    auto& [main, low, middle, high] = blocks;

    const bool lowActive = ports.isLowActive();
    const bool highActive = ports.isHighActive();

    // Nothing to split: the effect band is the whole signal (and soloing it
    // changes nothing). Its client works on the main block itself where it
    // can, which spares copying the block to it and back.
    if (! lowActive && ! highActive && clients[1]->processInstead (main, n))
    {
        bandsplit.forgetSections();
        return;
    }

    bandsplit.split (n, lowActive, highActive);

    if (lowActive)
    {
        clients[0]->process (n);
        if (isMuted (0))
            main.clear (n);
        else
            main.copyFrom (low, n);

        clients[1]->process (n);
        if (! isMuted (1))
            addBand (middle, n);

        if (! highActive)
            return;
    }
    else
    {
        clients[1]->process (n);
        if (! highActive)
        {
            // Nothing was split: the effect band is the whole signal, and
            // soloing it changes nothing.
            main.copyFrom (middle, n);
            return;
        }
        if (isMuted (1))
            main.clear (n);
        else
            main.copyFrom (middle, n);
    }

    clients[2]->process (n);
    if (! isMuted (2))
        addBand (high, n);
}
} // namespace lullspan
