#pragma once

#include "audio/math/SamplerateListener.h"
#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "core/util/AbstractBroadcaster.h"
#include "online/ReportableAudio.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace lullspan
{
// The shared audio context of an instance: sample rate, block size, the
// host's transport and a per-sample history of the musical position that
// tempo-synchronised blocks read with a delay. Tells its listeners when the
// sample rate changes.
//
// Values coming from the host are guarded on the way in, so every reader can
// rely on a positive finite sample rate, a finite tempo of at least 1 and a
// finite position.
//
// The fields belong to the audio thread (and to the host's preparing
// thread, while no block runs). Other threads read the tempo and the sample
// rate only through their published copies, which every change stores
// atomically.
class AudioMath : public AbstractBroadcaster<SamplerateListener>,
                  public Service,
                  public ServiceProviderCarrier,
                  public ReportableAudio
{
public:
    static constexpr double initialSampleRate = 44100.0;
    static constexpr int initialBlockSize = 4096;
    static constexpr double defaultTempo = 120.0;
    // Keeps the history sizing far from int overflow.
    static constexpr int maxBlockSize = 1 << 20;

    explicit AudioMath (const ServiceProvider& serviceProvider);
    ~AudioMath() override;

    // Stores the rate and the largest block the host announces and resizes
    // the position history; listeners hear of a changed rate. A rate that is
    // not a positive finite number is ignored (the previous one stays).
    void setSampleRate (double sampleRate, int blockSize);

    double getSampleRate() const noexcept { return sampleRate; }
    float getSampleRateFloat() const noexcept { return sampleRateFloat; }
    double getInverseSampleRate() const noexcept { return inverseSampleRate; }
    float getInverseSampleRateFloat() const noexcept { return inverseSampleRateFloat; }
    int getBlockSize() const noexcept { return blockSize; }

    bool isPlaying() const noexcept { return playing; }
    void setPlaying (bool isNowPlaying) noexcept { playing = isNowPlaying; }

    double getTempo() const noexcept { return tempo; }
    // Any thread: the tempo and sample rate as last set (ReportableAudio).
    double getPublishedTempo() const noexcept override { return publishedTempo.load (std::memory_order_relaxed); }
    double getPublishedSampleRate() const noexcept override { return publishedSampleRate.load (std::memory_order_relaxed); }
    // Quarter notes per minute; a tempo that is not finite counts as 120 and
    // anything below 1 as 1.
    void setTempo (double quarterNotesPerMinute) noexcept;

    double getQuarterNotePosition() const noexcept { return quarterNotePosition; }
    // A position that is not finite is ignored.
    void setQuarterNotePosition (double position) noexcept;

    double getTimeInSeconds() const noexcept { return timeInSeconds; }
    void setTimeInSeconds (double seconds) noexcept;

    double getPositionJump() const noexcept { return positionJump; }
    void setPositionJump (double quarterNotes) noexcept { positionJump = quarterNotes; }
    double getSmallCorrection() const noexcept { return smallCorrection; }
    void setSmallCorrection (double quarterNotes) noexcept { smallCorrection = quarterNotes; }

    // Positions and time back to 0, history emptied.
    void resetTransport() noexcept;

    // Moves the transport on by numSamples (negative to rewind).
    void advance (int numSamples) noexcept;

    // Predicts the position of every sample of this block and the next one
    // from the current position and tempo; call once per host block after
    // the transport fields are set. Grows the ring (allocating) only for a
    // block longer than half of it.
    void updatePositionHistory (int numSamples, bool playbackStarted);

    // The quarter-note position delaySamples before the first sample of the
    // current sub-block.
    double getHistoryPosition (int delaySamples) const noexcept
    {
        return history[(std::size_t) ((readIndex - delaySamples) & historyMask)];
    }

    int getHistorySize() const noexcept { return (int) history.size(); }
    int getHistoryReadIndex() const noexcept { return readIndex; }
    int getHistoryWriteIndex() const noexcept { return writeIndex; }
    double getHistoryEntry (int index) const noexcept { return history[(std::size_t) (index & historyMask)]; }

private:
    void resizeHistory (int entries);

    float sampleRateFloat = 1.0f;
    double sampleRate = 1.0;
    float inverseSampleRateFloat = 1.0f;
    double inverseSampleRate = 1.0;
    int blockSize = 0;
    bool playing = false;
    double tempo = defaultTempo;
    double quarterNotePosition = 0.0;
    double timeInSeconds = 0.0;
    double positionJump = 0.0;
    double smallCorrection = 0.0;

    std::atomic<double> publishedTempo { defaultTempo };
    std::atomic<double> publishedSampleRate { 1.0 };
    static_assert (std::atomic<double>::is_always_lock_free, "publishing must not take a lock");

    std::vector<double> history;
    // j / span for the entries of the last span written (as many slots as
    // the history), and that span (0: none yet).
    std::vector<double> spanFractions;
    std::int64_t fractionsSpan = 0;
    int historyMask = 0;
    int writeIndex = 0;
    int readIndex = 0;
};
} // namespace lullspan
