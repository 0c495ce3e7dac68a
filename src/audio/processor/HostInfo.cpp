/*
 * Works out the host switches once, at construction, from JUCE's host detection, and scales host
 * tempos by them.
 */
#include "audio/processor/HostInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>

namespace lullspan
{
HostInfo::HostInfo()
    : values (switchesFor (juce::PluginHostType().isFruityLoops(), juce::PluginHostType::getHostPath()))
{
}

HostInfo::Switches HostInfo::switchesFor (bool isFruityLoops, const juce::String& hostPath)
{
    Switches s;
    s.tempoScaling = isFruityLoops ? 1 : 0;
    // The path is lowercased, so the match ignores case.
    s.reReadLayoutOnChange = isFruityLoops || hostPath.toLowerCase().contains ("maschine");
    return s;
}

double HostInfo::scaleTempo (double tempo, int denominator) const noexcept
{
    // A zero, negative or NaN tempo becomes 1. With scaling on, 60 at denominator 8 gives 60 * 2 =
    // 120.
    tempo = std::max (1.0, tempo);
    if (values.tempoScaling != 0)
        // In floating point: an integer division would give 0 in x/2 time.
        tempo = std::max (1.0, tempo * std::abs ((double) denominator / 4.0));
    return tempo;
}
} // namespace lullspan
