#pragma once

#include "lv2drive/Lv2Position.h"

#include <juce_core/juce_core.h>

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>

#include <map>
#include <memory>
#include <vector>

namespace lullspan::lv2drive
{
// The values of plug-in properties, by the property's id inside the plug-in
// (p8 for <URI>:p8), as the plug-in sent them in patch:Set messages.
using PropertyValues = std::map<juce::String, float>;

// A saved LV2 state: the records the plug-in stored, by key.
struct SavedState
{
    struct Record
    {
        std::vector<uint8_t> value;
        uint32_t type = 0;
        uint32_t flags = 0;
    };
    std::map<uint32_t, Record> records;
};

// The plug-in library of an LV2 bundle, opened once.
class Lv2Library
{
public:
    ~Lv2Library();
    juce::Result open (const juce::File& bundle, const juce::String& uri);
    const LV2_Descriptor* getDescriptor() const { return descriptor; }
    // The library's first editor, if it has one.
    const LV2UI_Descriptor* getUiDescriptor() const;
    const juce::File& getBundle() const { return bundle; }

private:
    void* handle = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    juce::File bundle;
};

// One stereo instance driven block by block through the bare C interface,
// with the port layout of the LV2 build (audio 0-3, control in 4 and notify
// out 5, latency 6, free-wheeling 7, enabled 8), at 48 kHz and a stopped
// transport.
class Lv2Instance
{
public:
    static constexpr int blockSize = 256;

    Lv2Instance (const Lv2Library& library, UridTable& urids);
    ~Lv2Instance();

    bool isValid() const { return instance != nullptr; }
    LV2_Handle getHandle() const { return instance; }
    const char* getUri() const { return descriptor->URI; }

    // Events for the next block.
    SequenceWriter& nextEvents() { return events; }

    // Runs one block with the events written since the last block and
    // returns the property values the plug-in sent in it, in the order sent
    // (a property may appear more than once).
    std::vector<std::pair<juce::String, float>> runBlock();

    juce::Result save (SavedState& state);
    juce::Result restore (const SavedState& state);

private:
    const LV2_Descriptor* descriptor;
    UridTable& urids;
    juce::String propertyPrefix;
    LV2_Handle instance = nullptr;
    std::vector<float> audio[4];
    std::vector<uint8_t> controlIn, controlOut;
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
    SequenceWriter events;
    int32_t maxBlock = blockSize;
    std::vector<LV2_Options_Option> options;
};
} // namespace lullspan::lv2drive
