#pragma once

#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lullspan::lv2drive
{
// The host's URI table: every URI gets the next number, starting at 1.
class UridTable
{
public:
    UridTable();

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid) const;

    LV2_URID_Map mapFeature {};
    LV2_URID_Unmap unmapFeature {};

private:
    std::vector<std::string> uris;
};

// Where the transport is at the start of a block, as hosts that count in bars
// and beats of the metre's unit report it.
struct Transport
{
    int64_t frame = 0;
    bool rolling = false;
    int64_t bar = 0;
    double barBeat = 0.0; // beats of the unit since the bar start
    int beatsPerBar = 4;
    int beatUnit = 4;
    double beatsPerMinute = 120.0; // beats of the unit
};

// Writes events into an atom sequence that the plug-in reads as its control
// input: a time:Position without time:beat, patch:Set of a parameter and
// patch:Get of parameter values.
class SequenceWriter
{
public:
    SequenceWriter (UridTable& urids, std::vector<uint8_t>& buffer);

    void clear();
    void writePosition (const Transport& transport);
    void writeParameter (const std::string& propertyUri, float value);
    // A patch:Get for one property, or for all of them when the URI is empty.
    void writeGet (const std::string& propertyUri);

private:
    UridTable& urids;
    std::vector<uint8_t>& buffer;
    LV2_Atom_Forge forge {};
    LV2_Atom_Forge_Frame sequenceFrame {};
};
} // namespace lullspan::lv2drive
