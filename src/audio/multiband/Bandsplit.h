#pragma once

#include "audio/base/AudioNode.h"
#include "audio/filters/CrossoverFilter.h"
#include "audio/multiband/BandSplitPorts.h"

#include <array>
#include <memory>

namespace lullspan
{
// Splits the main block into three bands at the two crossover frequencies,
// running only the sections the current split layout needs. A section that
// did not run in the previous block starts again from a cleared state.
class Bandsplit : public AudioNode
{
public:
    struct Blocks
    {
        StereoBlock& main;
        StereoBlock& low;
        StereoBlock& middle;
        StereoBlock& high;
    };

    Bandsplit (const ServiceProvider& serviceProvider, BandSplitPorts& ports,
               const EnumState<CrossoverFilterSlope>& lowSlope, const EnumState<CrossoverFilterSlope>& highSlope,
               const Blocks& blocks);

    void split (int numSamples, bool lowActive, bool highActive);

    // Every section is cleared before it next runs.
    void forgetSections() noexcept;

    static constexpr int numSections = 7;
    bool ranLastBlock (int section) const noexcept { return entries[(std::size_t) section].processedLastBlock; }

private:
    struct Entry
    {
        std::unique_ptr<CrossoverFilter> filter;
        bool processedThisBlock = false;
        bool processedLastBlock = false;
    };

    void run (int section, int numSamples);
    static void copy (const StereoBlock& from, StereoBlock& to, int numSamples) noexcept { to.copyFrom (from, numSamples); }

    const EnumState<CrossoverFilterSlope>& lowSlope;
    const EnumState<CrossoverFilterSlope>& highSlope;
    Blocks blocks;
    std::array<Entry, numSections> entries;
};
} // namespace lullspan
