/*
 * Runs the SlowDown effect and a sample-by-sample restatement of it side by side over several
 * transports, modes and smoothing values, and requires them to agree within 1e-5. ReferenceEffect
 * keeps its own history, restarted whenever playback starts. For each block it finds every
 * sample's cycle from the transport phase, computes that sample's delay afresh, reads through the
 * tap-by-tap referenceRead and applies the crossfade. Both sides get identical input in irregular
 * sub-block lengths, so the effect must carry its cycle and fade state across block cuts.
 */
#include "ReferenceRead.h"

#include "audio/osc/LoopLengths.h"
#include "audio/osc/PhaseFraction.h"
#include "audio/slowdown/SlowDown.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/HostTransport.h"
#include "testkit/TestStates.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace lullspan::test::SlowDownReferenceTest
{
namespace
{
// As for the single reads: summation order only.
constexpr float outputTolerance = 1.0e-5f;

// The effect written out sample by sample over the tap-by-tap read: its own
// history, the cycle of every sample found from the transport, the delay
// v (i - t_k) computed afresh for each sample, and the crossfades with the
// gain of each sample taken from its place in the fade, (i - fade start) / N.
class ReferenceEffect
{
public:
    void process (const AudioMath& audioMath, double beats, double v, float smoothLength, float* left, float* right,
                  int n)
    {
        // While stopped the buffers are left as they are, so the input passes through, and the
        // next playing block starts a fresh history.
        if (! audioMath.isPlaying())
        {
            started = false;
            return;
        }
        if (! started)
        {
            history.restart (31);
            started = true;
        }
        // The dry input is copied first because the reads below overwrite left and right, and
        // fadeToLive still needs it.
        const std::vector<float> inLeft (left, left + n), inRight (right, right + n);
        // The block is appended before reading, so sample i sits n - i samples from the end and
        // the current block is readable.
        history.append (left, right, n);

        // The fraction of the current cycle already passed at the block's first sample, taken from
        // the transport position in beats.
        const double p = phaseFraction (audioMath.getHistoryPosition (0) / beats);
        // Cycle length in samples, at least 1: at 48 kHz, 120 bpm and 0.25 beats, 120 / 15 = 8
        // cycles per second, so 6,000 samples.
        const double cycle = std::max (1.0, audioMath.getSampleRate() / (audioMath.getTempo() / (beats * 60.0)));
        const auto shape = SlowDown::crossfadeFor (smoothLength, audioMath.getSampleRate(), cycle);
        const float step = 1.0f / (float) shape.length;
        // Cycle starts relative to the block: with p = 0.25 and a 6,000-sample cycle, start(0) =
        // -1500 and start(1) = 4500.
        const auto start = [p, cycle] (int k) { return ((double) k - p) * cycle; };
        // A start this little after a whole sample is taken as that sample.
        const auto firstSample = [&start] (int k) { return std::ceil (start (k) - 1.0e-3); };

        std::vector<float> gain ((size_t) n, 0.0f);
        std::vector<int> cycleOf ((size_t) n, 0);
        int k = 0;
        // Starts only increase, so one forward pass assigns each sample the last cycle whose first
        // whole sample is at or before it.
        for (int i = 0; i < n; ++i)
        {
            while (firstSample (k + 1) <= i)
                ++k;
            cycleOf[(size_t) i] = k;
        }

        for (int i = 0; i < n; ++i)
        {
            const int c = cycleOf[(size_t) i];
            // The delay grows by v per sample from the cycle's fractional start, clamped at zero
            // for samples that lie just before it.
            const double delay = std::max (0.0, v * ((double) i - start (c)));
            // The rate passed is 1 - v; for any mode it stays within +-1, so the cut-off stays at
            // 0.9.
            referenceRead (history, n - i, left[i], right[i], delay, 1.0 - v);

            if (shape.smoothing == SlowDown::Smoothing::fadeToLive)
            {
                // The fade ends at the next cycle's first sample: with length 4,115 and the next
                // cycle at 6,000 it starts at 1,885, and the gain on the live input rises by
                // 1/length per sample from 0.
                const double fadeStart = firstSample (c + 1) - shape.length;
                if ((double) i >= fadeStart)
                {
                    const float g = (float) ((double) i - fadeStart) * step;
                    left[i] = left[i] * (1.0f - g) + inLeft[(size_t) i] * g;
                    right[i] = right[i] * (1.0f - g) + inRight[(size_t) i] * g;
                }
            }
            else if (shape.smoothing == SlowDown::Smoothing::fadeFromPrevious)
            {
                // For the first `length` samples of a cycle the new replay fades in over the
                // continuing previous one.
                const double begin = firstSample (c);
                if ((double) i < begin + shape.length)
                {
                    const float g = (float) ((double) i - begin) * step;
                    float previousLeft = 0.0f, previousRight = 0.0f;
                    // The previous cycle started one cycle earlier, so its delay is v * cycle
                    // larger; with v = 0.5 and 6,000-sample cycles it is 3,000 samples more.
                    referenceRead (history, n - i, previousLeft, previousRight, delay + v * cycle, 1.0 - v);
                    left[i] = left[i] * g + previousLeft * (1.0f - g);
                    right[i] = right[i] * g + previousRight * (1.0f - g);
                }
            }
        }
    }

private:
    // Same capacity as the effect is given below, so both rings wrap and lose old audio at the
    // same point.
    StereoHistory history { 1 << 16 };
    bool started = false;
};

TEST (SlowDown, FollowsTheSampleBySampleDefinitionInEveryModeAndSmoothing)
{
    struct Transport
    {
        double tempo;
        double startPosition;
    };
    const Transport transports[] = { { 120.0, 0.0 }, { 97.0, 1.37 }, { 133.0, 0.61 } };
    const Defs::Mode modes[] = { Defs::Mode::oneAndAHalf, Defs::Mode::two, Defs::Mode::four };
    // Sub-block lengths as a host might cut them.
    const int lengths[] = { 512, 512, 300, 17, 512, 195, 512, 1, 512 };

    for (float smoothLength : { 0.2f, 0.5f, 0.643f, 1.0f })
        for (int m = 0; m < 3; ++m)
        {
            AudioTestContext context (48000.0);
            HostTransport transport (context.audioMath);
            TestStates states;
            states.loopLength.setValue (Defs::LfoLength::sixteenth);
            states.mode.setValue (modes[m]);
            states.smoothLength.setValue (smoothLength);
            ValuePort fade;
            fade.setConstant (1.0f);
            StereoBlock block;
            SlowDown effect (context.provider, block, states.loopLength, states.mode, fade, states.smoothLength, 1 << 16);
            ReferenceEffect reference;

            // The transport varies with mode and smoothing: for example m = 1 and 0.643 give (1 +
            // 6) % 3 = 1, which is 97 bpm starting at 1.37.
            const auto& t = transports[(size_t) (m + (int) (smoothLength * 10.0f)) % 3];
            const double beats = loopLengths::beats ((int) Defs::LfoLength::sixteenth);
            juce::Random random (m + 17);
            alignas (16) float expectedLeft[512], expectedRight[512];
            int total = 0;
            for (int b = 0; total < 20000; ++b)
            {
                // The lengths repeat and include 17 and 1, so cycle boundaries and fades fall
                // across block cuts.
                const int n = lengths[(size_t) b % std::size (lengths)];
                // Only the first block sets the start position; later blocks continue from where
                // the transport ended.
                if (b == 0)
                    transport.beginBlock (n, true, t.tempo, t.startPosition);
                else
                    transport.beginBlock (n, true, t.tempo);
                for (int i = 0; i < n; ++i)
                {
                    // The same input goes to the effect's block and to the reference buffers,
                    // which the reference overwrites in place.
                    block.left[i] = expectedLeft[i] = 0.6f * (float) std::sin (0.05 * (total + i)) + 0.4f * (random.nextFloat() - 0.5f);
                    block.right[i] = expectedRight[i] = random.nextFloat() * 2.0f - 1.0f;
                }
                block.perSample = true;

                // The reference runs before endSubBlock, so it reads the same transport state the
                // effect sees.
                reference.process (context.audioMath, beats, SlowDown::delayGrowth ((int) modes[m]), smoothLength,
                                   expectedLeft, expectedRight, n);
                effect.process (n);
                for (int i = 0; i < n; ++i)
                {
                    ASSERT_NEAR (block.left[i], expectedLeft[i], outputTolerance)
                        << "smoothing " << smoothLength << " mode " << m << " at " << total + i;
                    ASSERT_NEAR (block.right[i], expectedRight[i], outputTolerance)
                        << "smoothing " << smoothLength << " mode " << m << " at " << total + i;
                }
                // Advances the transport past this sub-block only after both sides have processed
                // it.
                transport.endSubBlock (n);
                total += n;
            }
        }
}
} // namespace
} // namespace lullspan::test::SlowDownReferenceTest
