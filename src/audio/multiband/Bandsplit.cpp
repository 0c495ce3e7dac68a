/*
 * Splits the main block into low, middle and high bands with seven crossover sections, each bound
 * to one split port, one slope state, one band block and one filter output. split picks a layout
 * from which splits are active and from the slopes, copies blocks between stages and runs only the
 * sections that layout needs. run clears a section that sat out the previous block before
 * processing it. At the end of split the flags shift, so ranLastBlock reports on the block just
 * split. forgetSections drops both flags, so every section starts cleared.
 */
#include "audio/multiband/Bandsplit.h"

#include <algorithm>

namespace lullspan
{
Bandsplit::Bandsplit (const ServiceProvider& serviceProvider, BandSplitPorts& ports,
                      const EnumState<CrossoverFilterSlope>& lowSlopeState,
                      const EnumState<CrossoverFilterSlope>& highSlopeState, const Blocks& bandBlocks)
    : AudioNode (serviceProvider), lowSlope (lowSlopeState), highSlope (highSlopeState), blocks (bandBlocks)
{
    // atLow picks the low slope and port, otherwise the high ones; the section filters the given
    // block.
    const auto make = [&] (bool atLow, StereoBlock& block, int output)
    {
        return std::make_unique<CrossoverFilter> (serviceProvider, atLow ? lowSlope : highSlope,
                                                  atLow ? ports.low.port : ports.high.port, block, output);
    };
    entries[0].filter = make (true, blocks.low, CrossoverFilter::lowPass);
    entries[1].filter = make (false, blocks.low, CrossoverFilter::lowPass);
    entries[2].filter = make (true, blocks.high, CrossoverFilter::highPass);
    entries[3].filter = make (false, blocks.high, CrossoverFilter::highPass);
    // Sections 4 and 5 are a second high-split low-pass and high-pass, kept apart from 6 and 3 so
    // that each keeps its own filter state.
    entries[4].filter = make (false, blocks.middle, CrossoverFilter::lowPass);
    entries[5].filter = make (false, blocks.high, CrossoverFilter::highPass);
    entries[6].filter = make (false, blocks.middle, CrossoverFilter::lowPass);
}

void Bandsplit::forgetSections() noexcept
{
    for (auto& entry : entries)
        entry.processedThisBlock = entry.processedLastBlock = false;
}

void Bandsplit::run (int section, int numSamples)
{
    auto& entry = entries[(std::size_t) section];
    // A section skipped in the last block holds state from an older signal; clearing it keeps that
    // state out of this block.
    if (! entry.processedLastBlock)
        entry.filter->clear();
    entry.filter->process (numSamples);
    entry.processedThisBlock = true;
}

void Bandsplit::split (int numSamples, bool lowActive, bool highActive)
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);
    auto& [main, low, middle, high] = blocks;

    for (auto& entry : entries)
        entry.processedThisBlock = false;

    // The stages below read main and the bands per sample, so a constant main is expanded first.
    if (lowActive || highActive)
        main.expand (n);

    if (lowActive && highActive)
    {
        if (stateIndex (lowSlope) == 0 && stateIndex (highSlope) == 0)
        {
            // One-pole bands that add up to the input exactly: the middle
            // band is whatever the outer two leave.
            copy (main, low, n);
            run (0, n);
            // Low band so far: low-pass at the low split, then low-pass at the high split, both on
            // the low block.
            run (1, n);
            copy (main, high, n);
            run (3, n);
            run (2, n);
            middle.perSample = true;
            for (int i = 0; i < n; ++i)
            {
                middle.left[i] = main.left[i] - low.left[i] - high.left[i];
                middle.right[i] = main.right[i] - low.right[i] - high.right[i];
            }
        }
        else
        {
            copy (main, low, n);
            run (0, n);
            copy (low, middle, n);
            copy (low, high, n);
            run (4, n);
            // Now middle (and low) hold the low band after the high low-pass, and high holds it
            // after the high high-pass.
            copy (middle, low, n);
            run (5, n);
            // The low band passed through both halves of the high crossover,
            // so that it keeps the same phase as the bands above it.
            for (int i = 0; i < n; ++i)
            {
                low.left[i] += high.left[i];
                low.right[i] += high.right[i];
            }
            // Middle band: high-pass at the low split, then low-pass at the high split; high keeps
            // the high-pass at the high split.
            copy (main, high, n);
            run (2, n);
            copy (high, middle, n);
            run (6, n);
            run (3, n);
        }
    }
    else if (lowActive)
    {
        copy (main, low, n);
        run (0, n);
        copy (main, high, n);
        run (2, n);
        // With no high split, the middle band is everything above the low split; high is left
        // holding the same signal.
        copy (high, middle, n);
    }
    else if (highActive)
    {
        // With no low split, the middle band is everything below the high split.
        copy (main, middle, n);
        run (6, n);
        copy (main, high, n);
        run (3, n);
    }
    else
    {
        copy (main, middle, n);
    }

    // Only sections that ran count as having run, so a section skipped now is cleared when it next
    // runs.
    for (auto& entry : entries)
        entry.processedLastBlock = entry.processedThisBlock;
}
} // namespace lullspan
