/*
 * Declares a minimal JUCE audio processor with one program, no MIDI, no editor and no saved state,
 * whose processBlock leaves the buffer untouched.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan
{
// Temporary processor: passes audio through unchanged.
class PassThroughProcessor : public juce::AudioProcessor
{
public:
    PassThroughProcessor();

    const juce::String getName() const override { return "Lullspan"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    // An infinite tail length tells the host that output may go on indefinitely after the input
    // ends.
    double getTailLengthSeconds() const override { return std::numeric_limits<double>::infinity(); }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    // Leaving the buffer as it is passes input to output, because JUCE processes in place.
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};
} // namespace lullspan
