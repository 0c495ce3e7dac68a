#pragma once

namespace lullspan
{
// What the system-information report reads of the running audio. The audio
// library implements it (the shared AudioMath), so the report needs nothing
// of that library; it is read on the message thread.
class ReportableAudio
{
public:
    virtual ~ReportableAudio() = default;

    // The host's tempo in quarter notes per minute, as the audio side last
    // published it for other threads.
    virtual double getPublishedTempo() const = 0;

    // The sample rate the host prepared the plug-in with, likewise.
    virtual double getPublishedSampleRate() const = 0;
};
} // namespace lullspan
