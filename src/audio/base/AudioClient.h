#pragma once

#include "audio/base/AudioNode.h"

namespace lullspan
{
struct StereoBlock;

// An audio block that processes, in place, the port blocks it was given at
// construction.
class AudioClient : public AudioNode
{
public:
    using AudioNode::AudioNode;
    ~AudioClient() override = default;

    // Processes the first numSamples (at most one sub-block) samples.
    virtual void process (int numSamples) = 0;

    // Processes another block in place of its own, for a client whose work
    // is all on its one block; returns false (doing nothing) where it cannot.
    // Saves a caller the copies into and out of the client's block.
    virtual bool processInstead (StereoBlock& /*other*/, int /*numSamples*/) { return false; }

    // Forgets everything remembered from earlier blocks.
    virtual void reset() = 0;
};
} // namespace lullspan
