// lullspan_lv2_drive: renders a WAV file through an LV2 bundle by its bare C
// interface, telling the plug-in the transport as jalv and other JACK-based
// hosts do: a time:Position with time:bar, time:barBeat, the metre and the
// tempo in beats of the metre's unit, and no time:beat, sent only when the
// transport starts or stops. Between those events the plug-in must keep
// track of the position itself.
//
// Usage: lullspan_lv2_drive --bundle <dir.lv2> --uri <plug-in URI> --in <wav> --out <wav>
//        [--block N] [--tempo BEATS_PER_MINUTE] [--timesig N/D] [--play-at S] [--stop-at S]
//        [--param ID=VALUE]...   (ID as in the bundle: p8 is <URI>:p8)

#include "host/core/WavFile.h"
#include "lv2drive/Lv2Position.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>

namespace lullspan::lv2drive
{
namespace
{
// Prints the message to stderr and gives 2 as the exit status for every failure.
int fail (const juce::String& message)
{
    std::cerr << "lullspan_lv2_drive: error: " << message << std::endl;
    return 2;
}

// playAt and stopAt are in seconds, and a stopAt below zero means the transport never stops.
// parameters maps a bundle-local ID to its value, so if an ID is repeated, the last value is kept.
struct Options
{
    juce::File bundle, input, output;
    juce::String uri;
    int block = 512;
    double tempo = 120.0;
    int beatsPerBar = 4, beatUnit = 4;
    double playAt = 0.0, stopAt = -1.0;
    std::map<juce::String, float> parameters;
};

// Arguments come in key/value pairs, so every option needs a value, and relative paths resolve
// against the working directory. A --param without "=" fails like any unknown key. --timesig "3/4"
// gives 3 and 4, while a text without numbers gives 0 and is rejected below.
juce::Result parse (const juce::StringArray& args, Options& o)
{
    for (int i = 0; i < args.size(); i += 2)
    {
        if (i + 1 >= args.size())
            return juce::Result::fail ("missing value after " + args[i]);
        const auto& key = args[i];
        const auto& value = args[i + 1];
        const auto cwd = juce::File::getCurrentWorkingDirectory();
        if (key == "--bundle")
            o.bundle = cwd.getChildFile (value);
        else if (key == "--uri")
            o.uri = value;
        else if (key == "--in")
            o.input = cwd.getChildFile (value);
        else if (key == "--out")
            o.output = cwd.getChildFile (value);
        else if (key == "--block")
            o.block = value.getIntValue();
        else if (key == "--tempo")
            o.tempo = value.getDoubleValue();
        else if (key == "--timesig")
        {
            o.beatsPerBar = value.upToFirstOccurrenceOf ("/", false, false).getIntValue();
            o.beatUnit = value.fromFirstOccurrenceOf ("/", false, false).getIntValue();
        }
        else if (key == "--play-at")
            o.playAt = value.getDoubleValue();
        else if (key == "--stop-at")
            o.stopAt = value.getDoubleValue();
        else if (key == "--param" && value.containsChar ('='))
            o.parameters[value.upToFirstOccurrenceOf ("=", false, false)] =
                value.fromFirstOccurrenceOf ("=", false, false).getFloatValue();
        else
            return juce::Result::fail ("unknown option " + key + " " + value);
    }
    if (! o.bundle.isDirectory() || o.uri.isEmpty() || o.output == juce::File())
        return juce::Result::fail ("give --bundle, --uri, --in and --out");
    if (o.block < 1 || o.block > 65536 || ! (o.tempo > 0.0) || o.beatsPerBar < 1 || o.beatUnit < 1)
        return juce::Result::fail ("block, tempo and time signature must be positive");
    return juce::Result::ok();
}

// The bundle's plug-in library, as its manifest names it.
juce::File libraryOf (const juce::File& bundle)
{
    // Returns an empty File unless the bundle holds exactly one .so file. An empty File then fails
    // the library check in run.
    const auto libraries = bundle.findChildFiles (juce::File::findFiles, false, "*.so");
    return libraries.size() == 1 ? libraries.getFirst() : juce::File();
}

int run (const juce::StringArray& args)
{
    Options o;
    if (auto ok = parse (args, o); ok.failed())
        return fail (ok.getErrorMessage());
    host::AudioData input;
    if (auto ok = host::readWav (o.input, input); ok.failed())
        return fail (ok.getErrorMessage());
    const auto rate = input.sampleRate;
    const auto total = input.samples.getNumSamples();
    // Seconds become sample positions at the input's rate: --play-at 1.5 at 48000 Hz is sample
    // 72000.
    const auto playAt = (int64_t) std::llround (o.playAt * rate);
    // Without --stop-at the value is the int64 maximum, which never shortens a block and never
    // ends rolling.
    const auto stopAt = o.stopAt >= 0.0 ? (int64_t) std::llround (o.stopAt * rate) : std::numeric_limits<int64_t>::max();
    if (stopAt <= playAt)
        return fail ("--stop-at must be later than --play-at");

    const auto library = libraryOf (o.bundle);
    // RTLD_NOW resolves every symbol at load time, and RTLD_LOCAL keeps the plug-in's symbols out
    // of later symbol lookups.
    void* handle = library.existsAsFile() ? dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (handle == nullptr)
        return fail ("cannot open the plug-in library of " + o.bundle.getFullPathName());
    const auto entry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (handle, "lv2_descriptor"));
    const LV2_Descriptor* descriptor = nullptr;
    // lv2_descriptor returns null past the last plug-in, so if no URI matches, the loop leaves
    // descriptor null.
    for (uint32_t i = 0; entry != nullptr && (descriptor = entry (i)) != nullptr; ++i)
        if (o.uri == descriptor->URI)
            break;
    if (descriptor == nullptr)
        return fail (o.bundle.getFullPathName() + " has no plug-in " + o.uri);

    UridTable urids;
    const int32_t maxBlock = o.block;
    // The option list ends with an all-zero entry. maxBlock lives until run returns, so its
    // pointer stays valid while the instance exists. boundedBlockLength promises that no run call
    // goes beyond maxBlockLength, and the loop keeps that promise because a block is never longer
    // than o.block.
    const LV2_Options_Option options[] {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), urids.map (LV2_ATOM__Int), &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr }
    };
    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeature };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeature };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options) };
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    // LV2 expects the bundle path to end with a separator.
    const auto bundlePath = juce::File::addTrailingSeparator (o.bundle.getFullPathName());
    LV2_Handle instance = descriptor->instantiate (descriptor, rate, bundlePath.toRawUTF8(), features);
    if (instance == nullptr)
        return fail ("the plug-in could not be instantiated");

    // Ports of the stereo build: audio in 0-1, audio out 2-3, control in 4
    // and out 5, latency 6, free-wheeling 7, enabled 8.
    std::vector<float> ins[2], outs[2];
    // The arrays decay to pointers here, so these loops fill the real vectors with maxBlock zeros.
    for (auto* buffers : { ins, outs })
        for (int ch = 0; ch < 2; ++ch)
            buffers[ch].assign ((size_t) maxBlock, 0.0f);
    // Each atom port gets 65536 bytes. Before each run, the output port's size is reset to this
    // capacity.
    std::vector<uint8_t> controlIn (65536), controlOut (65536);
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
    for (uint32_t ch = 0; ch < 2; ++ch)
    {
        descriptor->connect_port (instance, ch, ins[ch].data());
        descriptor->connect_port (instance, 2 + ch, outs[ch].data());
    }
    descriptor->connect_port (instance, 4, controlIn.data());
    descriptor->connect_port (instance, 5, controlOut.data());
    descriptor->connect_port (instance, 6, &latency);
    descriptor->connect_port (instance, 7, &freeWheeling);
    descriptor->connect_port (instance, 8, &enabled);
    if (descriptor->activate != nullptr)
        descriptor->activate (instance);

    host::AudioData output;
    output.sampleRate = rate;
    output.samples.setSize (2, total);
    output.samples.clear();

    SequenceWriter events (urids, controlIn);
    const double quartersPerBeat = 4.0 / o.beatUnit;
    bool firstBlock = true;
    bool rolling = false;
    for (int64_t pos = 0; pos < total;)
    {
        // Blocks are cut at playAt and at stopAt, so every start or stop falls on a block's first
        // sample. With --block 512 and playAt 1000, the blocks are 512, 488, and then 512 each
        // from sample 1000 on.
        const bool shouldRoll = pos >= playAt && pos < stopAt;
        int64_t next = std::min<int64_t> (pos + o.block, total);
        if (pos < playAt)
            next = std::min (next, playAt);
        else if (pos < stopAt)
            next = std::min (next, stopAt);
        const auto n = (uint32_t) (next - pos);

        events.clear();
        if (firstBlock)
            for (const auto& [id, value] : o.parameters)
                events.writeParameter ((o.uri + ":" + id).toStdString(), value);
        // A position is written on the first block and after that only when rolling changes, so
        // between these events the plug-in must count beats itself.
        if (firstBlock || shouldRoll != rolling)
        {
            Transport t;
            // played counts the samples already played before pos and stops growing at stopAt. For
            // example, 96000 samples at 48000 Hz and tempo 120 make 4 beats, which in 3/4 gives
            // bar 1 and barBeat 1.
            const auto played = std::max<int64_t> (0, std::min (pos, stopAt) - playAt);
            const double beats = (double) played / rate * o.tempo / 60.0;
            t.frame = played;
            t.rolling = shouldRoll;
            t.beatsPerBar = o.beatsPerBar;
            t.beatUnit = o.beatUnit;
            t.beatsPerMinute = o.tempo;
            t.bar = (int64_t) std::floor (beats / o.beatsPerBar);
            t.barBeat = beats - (double) t.bar * o.beatsPerBar;
            events.writePosition (t);
            rolling = shouldRoll;
        }
        firstBlock = false;
        juce::ignoreUnused (quartersPerBeat);

        auto* out = reinterpret_cast<LV2_Atom*> (controlOut.data());
        // The plug-in reads the output atom's size as the space it may write into, so before each
        // run the port is reset to an empty Chunk of the full capacity.
        out->type = urids.map (LV2_ATOM__Chunk);
        out->size = (uint32_t) (controlOut.size() - sizeof (LV2_Atom));
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n (input.samples.getReadPointer (std::min (ch, input.samples.getNumChannels() - 1), (int) pos), n,
                         ins[ch].data());
        descriptor->run (instance, n);
        // The output always has two channels, whatever the input's channel count.
        for (int ch = 0; ch < 2; ++ch)
            output.samples.copyFrom (ch, (int) pos, outs[ch].data(), (int) n);
        pos = next;
    }

    if (descriptor->deactivate != nullptr)
        descriptor->deactivate (instance);
    descriptor->cleanup (instance);
    if (auto ok = host::writeWav (o.output, output); ok.failed())
        return fail (ok.getErrorMessage());
    return 0;
}
} // namespace
} // namespace lullspan::lv2drive

int main (int argc, char* argv[])
{
    // The arguments after the program name are converted from UTF-8 and handed to run, whose
    // result becomes the exit status.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return lullspan::lv2drive::run (args);
}
