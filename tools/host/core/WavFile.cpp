/*
 * Reads and writes WAV files through juce::WavAudioFormat, moving samples between a file and an
 * AudioData made of float channels plus a sample rate. In both directions a unique_ptr holds the
 * file stream until the format's reader or writer has been created and takes the stream over.
 */
#include "host/core/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>
#include <memory>

namespace lullspan::host
{
juce::Result readWav (const juce::File& file, AudioData& result)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("cannot read " + file.getFullPathName() + ": no such file");

    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (! stream->openedOk())
        return juce::Result::fail ("cannot open " + file.getFullPathName());

    juce::WavAudioFormat format;
    // On failure the stream stays ours (and is freed by the unique_ptr).
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (stream.get(), false));
    if (reader == nullptr)
        return juce::Result::fail (file.getFullPathName() + " is not a readable WAV file");
    stream.release(); // now owned by the reader

    // AudioBuffer sizes are ints, so longer files are refused before the cast below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->numChannels == 0)
        return juce::Result::fail (file.getFullPathName() + " has no channels or is too long");

    const auto length = (int) reader->lengthInSamples;
    result.samples.setSize ((int) reader->numChannels, length);
    result.sampleRate = reader->sampleRate;
    // The last two flags ask for the reader's left and right channels to be used. The buffer
    // already has the file's channel count.
    if (! reader->read (&result.samples, 0, length, 0, true, true))
        return juce::Result::fail ("reading " + file.getFullPathName() + " failed");
    return juce::Result::ok();
}

juce::Result writeWav (const juce::File& file, const AudioData& audio)
{
    if (audio.sampleRate <= 0.0 || audio.samples.getNumChannels() == 0)
        return juce::Result::fail ("nothing to write to " + file.getFullPathName());

    // FileOutputStream appends to an existing file, so the old file is removed first; otherwise
    // its data would stay in front of the new data.
    if (file.exists() && ! file.deleteFile())
        return juce::Result::fail ("cannot replace " + file.getFullPathName());
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return juce::Result::fail ("cannot create " + file.getFullPathName());

    juce::WavAudioFormat format;
    // With 32 bits per sample, WavAudioFormat writes float samples. No metadata is added.
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
        stream.get(), audio.sampleRate, (unsigned int) audio.samples.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return juce::Result::fail ("cannot write WAV data to " + file.getFullPathName());
    stream.release(); // now owned by the writer

    if (! writer->writeFromAudioSampleBuffer (audio.samples, 0, audio.samples.getNumSamples()))
        return juce::Result::fail ("writing " + file.getFullPathName() + " failed");
    writer.reset(); // flushes and completes the header
    return juce::Result::ok();
}
} // namespace lullspan::host
