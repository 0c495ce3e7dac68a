#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace lullspan::host::testing
{
// A processor that records what a host does to it: the calls in order, every
// block's size and transport, and the preparation. It applies its "Gain"
// parameter, so a host that returns its input instead of the processed
// output is caught. Its state chunk holds Gain and Mode.
class ProbeProcessor final : public juce::AudioProcessor
{
public:
    struct Block
    {
        int numSamples = 0;
        bool hasPosition = false;
        juce::AudioPlayHead::PositionInfo position;
    };

    explicit ProbeProcessor(bool acceptsMono = true);

    juce::AudioParameterFloat* gain = nullptr;  // "Gain", 0..1, normalised = value
    juce::AudioParameterChoice* mode = nullptr; // "Mode": "1.5x", "2x", "4x"

    std::vector<std::string> calls; // "setState", "prepare", "release", "getState"
    std::vector<Block> blocks;
    bool writesNoState = false; // getStateInformation leaves the chunk empty
    int lastStateSize = -1;     // size of the last chunk given to setStateInformation
    double preparedRate = 0.0;
    int preparedBlockSize = 0;

    const juce::String getName() const override { return "Probe"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int size) override;

private:
    bool monoAllowed;
};
} // namespace lullspan::host::testing
