#pragma once

#include "core/services/Service.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// The few host-specific switches the block processing applies, read once
// from JUCE's host detection when the instance is built.
class HostInfo : public Service
{
public:
    struct Switches
    {
        // 1: the host reports the tempo in beats of the time signature's
        // denominator, so the tempo is scaled to quarter notes.
        int tempoScaling = 0;
        // The host changes the bus layout without preparing again, so the
        // cached layout is read again on every layout change.
        bool reReadLayoutOnChange = false;
    };

    // Detects the running host.
    HostInfo();
    explicit HostInfo (Switches switches) noexcept : values (switches) {}

    // The switches for a host, from whether it is FL Studio and the full
    // path of the host application.
    static Switches switchesFor (bool isFruityLoops, const juce::String& hostPath);

    int getTempoScaling() const noexcept { return values.tempoScaling; }
    bool reReadsLayoutOnChange() const noexcept { return values.reReadLayoutOnChange; }

    // The tempo in quarter notes per minute for a host tempo and the time
    // signature's denominator, never below 1.
    double scaleTempo (double tempo, int denominator) const noexcept;

private:
    Switches values;
};
} // namespace lullspan
