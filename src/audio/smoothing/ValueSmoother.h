#pragma once

#include "audio/base/AudioNode.h"
#include "audio/math/SamplerateListener.h"
#include "audio/ports/Port.h"
#include "audio/state/StateTypes.h"

namespace lullspan
{
class AudioMath;

// Turns a float state into a port that glides to each new value through
// three cascaded one-pole low-passes, and stays constant (free for its
// readers) while the value rests.
class ValueSmoother : public AudioNode, public SamplerateFollower
{
public:
    struct Parameters
    {
        // Corner of each stage: 50 * 2^(8.5 * speed) Hz.
        float speed = -0.25f;
    };

    // Differences from the output at or below this end a glide.
    static constexpr double threshold = 0.00006103515625;

    // source may be null: the port is then filtered in place as it comes.
    ValueSmoother (const ServiceProvider& serviceProvider, ValuePort& output, const FloatState* source,
                   const Parameters& parameters);

    void sampleRateChanged (double sampleRate) override;

    // Brings the port up to date for numSamples; true when it moves.
    bool process (int numSamples) noexcept;

    // A glide to a constant target over one block: the three stages, what
    // the first one takes in per sample, and where the outputs go.
    struct Glide
    {
        double pole;
        double oneMinusPole;
        double input;
        double y1, y2, y3;
        float* values;
        ValueSmoother* owner;
    };

    // As process, except that a glide to a constant target is only set up
    // in glide (and true returned), for runGlides to run it beside others.
    bool processUnlessGliding (int numSamples, Glide& glide) noexcept;

    // Runs up to maxGlides glides over n samples in one pass (the glides are
    // serial recursions: side by side they do not wait for each other) and
    // hands each smoother its stages back. Each output is what process gives.
    static constexpr int maxGlides = 4;
    static void runGlides (Glide* glides, int count, int n) noexcept;

    // The next process starts at the target without a glide.
    void markNotStarted() noexcept { started = false; }

    double getPole() const noexcept { return pole; }

private:
    float nextSample (double target) noexcept;
    template <int Count>
    static void runGlidesOf (Glide* glides, int n) noexcept;

    ValuePort& output;
    const FloatState* source;
    const AudioMath& audioMath;
    bool started = false;
    float speed;
    double y1 = 0.0, y2 = 0.0, y3 = 0.0;
    double pole = 0.0;
    double oneMinusPole = 1.0;
};
} // namespace lullspan
