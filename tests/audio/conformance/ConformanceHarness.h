#pragma once

#include "../processor/ProcessorHarness.h"

#include <functional>

namespace lullspan::test
{
// A host session in the manner of a plug-in validator: the processor with
// a play head whose transport the session moves, fed with noise block by
// block.
struct HostSession
{
    explicit HostSession (double rate = 48000.0, int maximumBlock = 512, int channels = 2)
        : sampleRate (rate), processor (makePreparedProcessor (rate, maximumBlock, channels)),
          buffer (channels, maximumBlock)
    {
        processor->setPlayHead (&playHead);
    }

    ~HostSession() { processor->setPlayHead (nullptr); }

    // One host block of numSamples of noise; returns the number of bad
    // (non-finite or denormal) output samples.
    int process (int numSamples)
    {
        buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
        fillNoise (buffer, random);
        processor->processBlock (buffer, midi);
        playHead.advance (numSamples, sampleRate);
        return countBadSamples (buffer);
    }

    // The message thread's part, as its timer would do it.
    void runMessageThread() { processor->timerCallback(); }

    // A random value for every named parameter.
    void randomiseParameters()
    {
        for (int slot : { 4, 8, 12, 16, 17, 20, 24, 25, 26, 28 })
            processor->getParameters()[slot]->setValue (random.nextFloat());
    }

    double sampleRate;
    std::unique_ptr<AudioProcessor> processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::Random random { 42 };
};
} // namespace lullspan::test
