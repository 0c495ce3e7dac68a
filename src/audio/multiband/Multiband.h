#pragma once

#include "audio/base/AudioClient.h"
#include "audio/multiband/Bandsplit.h"

#include <array>
#include <functional>

namespace lullspan
{
// The wet path: splits the main block into three bands, runs one client per
// band (the middle band's client runs in every block, the outer ones only
// while their split is in use) and sums the bands back into the main block.
// With "Solo Band" on only the selected band is heard.
class Multiband : public AudioClient
{
public:
    struct States
    {
        const EnumState<CrossoverFilterSlope>& lowSlope;
        const EnumState<CrossoverFilterSlope>& highSlope;
        const EnumState<Defs::Band>& selectedBand;
        const BoolState& soloBand;
    };

    // The client of each band comes from clientFor (low, middle, high).
    Multiband (const ServiceProvider& serviceProvider, BandSplitPorts& ports, const States& states,
               const Bandsplit::Blocks& blocks, const std::function<AudioClient& (Defs::Band)>& clientFor);

    void process (int numSamples) override;

    // Resets the band clients and clears every crossover section before it
    // next runs.
    void reset() override;

    const Bandsplit& getBandsplit() const noexcept { return bandsplit; }

private:
    bool isMuted (int band) const noexcept;
    void addBand (const StereoBlock& band, int numSamples) noexcept;

    BandSplitPorts& ports;
    States states;
    Bandsplit::Blocks blocks;
    Bandsplit bandsplit;
    std::array<AudioClient*, 3> clients;
};
} // namespace lullspan
