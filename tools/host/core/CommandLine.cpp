/*
 * Turns the argument list into HostOptions in two passes. parseCommandLine walks the arguments
 * once, handling the valueless flags itself and sending each valued option to a table of handlers
 * that write straight into the options. checkCombination then rejects options that do not belong
 * together and settles the final mode. The handlers hold references to the options and to a signal
 * flag, so the table must not outlive the call that built it. makeTransportSettings and
 * makeSessionRequest later turn the parsed options into render settings once the sample rate is
 * known.
 */
#include "host/core/CommandLine.h"

#include "host/core/NumberText.h"

#include <cmath>
#include <functional>
#include <map>

namespace lullspan::host
{
namespace
{
using Handler = std::function<juce::Result (const juce::String&)>;

juce::File fileArgument (const juce::String& path)
{
    // Relative paths resolve against the current directory at parse time, while absolute paths are
    // kept as given.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::Result bad (const juce::String& option, const juce::String& value, const juce::String& expected)
{
    // Every value error has one shape, for example: bad value "0" for --rate: expected a positive
    // sample rate.
    return juce::Result::fail ("bad value \"" + value + "\" for " + option + ": expected " + expected);
}

// A handler that stores a number accepted by the predicate; T may be a
// number type or an optional one.
template <typename T>
Handler number (const char* option, T& target, std::function<bool (double)> valid, const char* expected)
{
    // The option name, predicate and message are copied into the closure, but target is held by
    // reference, so the HostOptions must outlive the handler. The value is checked as a double
    // before the cast, so --channels 2.5 fails the predicate instead of being truncated to 2.
    return [=, &target] (const juce::String& text)
    {
        double value = 0.0;
        if (! parseNumber (text, value) || ! valid (value))
            return bad (option, text, expected);
        // For an optional target the cast builds an engaged optional, which is what lets an
        // explicit --seconds, --rate or --channels override the value_or defaults used when the
        // input is prepared.
        target = (T) value;
        return juce::Result::ok();
    };
}

// Stores the path for options that name a file; the file's existence is not checked here.
Handler file (std::optional<juce::File>& target)
{
    return [&target] (const juce::String& path)
    {
        target = fileArgument (path);
        return juce::Result::ok();
    };
}

bool positive (double v) { return v > 0.0; }
bool nonNegative (double v) { return v >= 0.0; }
bool anyValue (double) { return true; }

// Splits on commas, so "256,64,1000" gives {256, 64, 1000}. Clearing first drops the default 512,
// and a single item that is not a positive integer fails the whole list.
juce::Result parseBlockSizes (const juce::String& text, std::vector<int>& sizes)
{
    sizes.clear();
    for (const auto& item : juce::StringArray::fromTokens (text, ",", ""))
    {
        int size = 0;
        if (! parseInteger (item, size) || size < 1)
            return bad ("--block", text, "a positive size or a comma-separated list of them");
        sizes.push_back (size);
    }
    // Catches text that yields no tokens at all, which the loop alone would accept.
    if (sizes.empty())
        return bad ("--block", text, "a positive size or a comma-separated list of them");
    return juce::Result::ok();
}

juce::Result parseTimeSignature (const juce::String& text, HostOptions& o)
{
    int num = 0, den = 0;
    // Both halves must be integers of at least 1 and the denominator a power of two, so 7/8 passes
    // while 3/6 and 4 fail.
    if (! text.containsChar ('/') || ! parseInteger (text.upToFirstOccurrenceOf ("/", false, false), num)
        || ! parseInteger (text.fromFirstOccurrenceOf ("/", false, false), den) || num < 1 || den < 1
        || ! juce::isPowerOfTwo (den))
        return bad ("--timesig", text, "<beats>/<note value>, e.g. 4/4 or 7/8");
    o.timeSigNumerator = num;
    o.timeSigDenominator = den;
    return juce::Result::ok();
}

// Builds the table of options that take exactly one value. Each handler writes into o, and
// --signal also raises signalGiven so that checkCombination can tell an explicit signal from the
// default one.
std::map<juce::String, Handler> valueOptions (HostOptions& o, bool& signalGiven)
{
    std::map<juce::String, Handler> h;
    // Stores an absolute path string, so an empty pluginPath later means that no --plugin was
    // given.
    h["--plugin"] = [&o] (const juce::String& v)
    {
        o.pluginPath = fileArgument (v).getFullPathName();
        return juce::Result::ok();
    };
    // Giving this option is what switches the mode to editors.
    h["--editor-snapshots"] = [&o] (const juce::String& v)
    {
        o.mode = HostOptions::Mode::editors;
        o.editorSnapshotDir = fileArgument (v);
        return juce::Result::ok();
    };
    h["--cycles"] = [&o] (const juce::String& v)
    {
        if (! parseInteger (v, o.editorCycles) || o.editorCycles < 1 || o.editorCycles > 10000)
            return bad ("--cycles", v, "a count from 1 to 10000");
        return juce::Result::ok();
    };
    h["--format"] = [&o] (const juce::String& v)
    {
        // The comparison is exact, so VST3 in capitals is rejected.
        if (v != "vst3" && v != "lv2")
            return bad ("--format", v, "vst3 or lv2");
        o.format = v;
        return juce::Result::ok();
    };
    h["--lv2-uri"] = [&o] (const juce::String& v)
    {
        o.lv2Uri = v;
        return juce::Result::ok();
    };
    h["--out"] = file (o.outputFile);
    h["--in"] = file (o.inputFile);
    h["--write-input"] = file (o.writeInputTo);
    h["--signal"] = [&o, &signalGiven] (const juce::String& v)
    {
        const auto signalText = parseSignalSpec (v);
        if (! signalText)
            return bad ("--signal", v, "sine:<Hz>, clicks:<per minute> or noise[:<seed>]");
        o.signal = *signalText;
        signalGiven = true;
        return juce::Result::ok();
    };
    h["--seconds"] = number ("--seconds", o.seconds, positive, "a positive number of seconds");
    h["--rate"] = number ("--rate", o.sampleRate, positive, "a positive sample rate");
    // The predicate admits only 1 or 2, so the cast to int is exact.
    h["--channels"] = number (
        "--channels", o.channels, [] (double v)
        { return v == 1.0 || v == 2.0; },
        "1 or 2");
    h["--block"] = [&o] (const juce::String& v)
    { return parseBlockSizes (v, o.blockSizes); };
    h["--tempo"] = number ("--tempo", o.bpm, positive, "a positive tempo in beats per minute");
    h["--timesig"] = [&o] (const juce::String& v)
    { return parseTimeSignature (v, o); };
    // The start position is the only number here that may be negative.
    h["--start-ppq"] = number ("--start-ppq", o.startPpq, anyValue, "a position in quarter notes");
    // These times are in seconds; makeTransportSettings turns them into sample positions.
    h["--play-at"] = number ("--play-at", o.playAtSeconds, nonNegative, "a time in seconds");
    h["--stop-at"] = number ("--stop-at", o.stopAtSeconds, nonNegative, "a time in seconds");
    // Each assignment is appended in command-line order and is matched against the plug-in's
    // parameters only later, when applied.
    h["--param"] = [&o] (const juce::String& v)
    {
        const auto assignment = parseAssignment (v);
        if (! assignment)
            return bad ("--param", v, "<name>=<value>");
        o.parameters.push_back (*assignment);
        return juce::Result::ok();
    };
    h["--save-state"] = file (o.saveState);
    h["--load-state"] = file (o.loadState);
    // Only parsed here; checkCombination rejects it outside --compare.
    h["--tolerance"] = number ("--tolerance", o.tolerance, nonNegative, "a non-negative number");
    return h;
}

// Checks run in a fixed order. Compare and editor modes accept only their own options and return
// early, then the render rules apply, and --list-params returns before the plug-in and output
// checks. given holds option names only, since the parse loop skips over the values it consumes.
juce::Result checkCombination (HostOptions& o, const juce::StringArray& given, bool signalGiven)
{
    const auto has = [&given] (const char* option)
    { return given.contains (option); };

    if (o.mode == HostOptions::Mode::compare)
    {
        // Because given lists every option seen, any other option alongside --compare fails, e.g.
        // --compare a.wav b.wav --rate 44100.
        for (const auto& option : given)
            if (option != "--compare" && option != "--tolerance")
                return juce::Result::fail ("--compare takes only --tolerance, not " + option);
        return juce::Result::ok();
    }
    if (has ("--tolerance"))
        return juce::Result::fail ("--tolerance belongs to --compare");
    if (has ("--cycles") && o.mode != HostOptions::Mode::editors)
        return juce::Result::fail ("--cycles belongs to --editor-snapshots");
    if (o.mode == HostOptions::Mode::editors)
    {
        for (const auto& option : given)
            if (option != "--editor-snapshots" && option != "--cycles" && option != "--plugin" && option != "--format"
                && option != "--lv2-uri")
                return juce::Result::fail ("--editor-snapshots takes only the plug-in options and --cycles, not " + option);
        if (o.pluginPath.isEmpty())
            return juce::Result::fail ("--editor-snapshots needs --plugin");
        return juce::Result::ok();
    }
    // The flag, not the content of o.signal, tells whether --signal was given.
    if (o.inputFile && signalGiven)
        return juce::Result::fail ("give either --in or --signal, not both");
    if (o.stopped && (has ("--play-at") || has ("--stop-at")))
        return juce::Result::fail ("--stopped cannot be combined with --play-at or --stop-at");
    // Applies only when --stop-at was given. Equal times fail too, e.g. --play-at 2 --stop-at 2.
    if (o.stopAtSeconds && *o.stopAtSeconds <= o.playAtSeconds)
        return juce::Result::fail ("--stop-at must be later than --play-at");

    if (o.mode == HostOptions::Mode::listParameters)
    {
        if (o.pluginPath.isEmpty())
            return juce::Result::fail ("--list-params needs --plugin");
        return juce::Result::ok();
    }
    // Without a plug-in the only valid request is writing the input. The mode is rewritten here,
    // so later code sees writeInputOnly rather than render.
    if (o.pluginPath.isEmpty())
    {
        if (! o.writeInputTo)
            return juce::Result::fail ("missing --plugin (or --write-input to only write the input)");
        if (o.outputFile)
            return juce::Result::fail ("--out needs --plugin");
        o.mode = HostOptions::Mode::writeInputOnly;
        return juce::Result::ok();
    }
    // A render through a plug-in must name its output file.
    if (! o.outputFile)
        return juce::Result::fail ("missing --out");
    return juce::Result::ok();
}
} // namespace

juce::Result parseCommandLine (const juce::StringArray& args, HostOptions& options)
{
    // Resetting first means nothing from an earlier parse into the same options survives.
    options = HostOptions {};
    bool signalGiven = false;
    const auto handlers = valueOptions (options, signalGiven);

    juce::StringArray given;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Help wins as soon as it is seen and skips every later argument and all combination
        // checks. Errors in arguments before it still end the parse.
        if (arg == "--help" || arg == "-h")
        {
            options.mode = HostOptions::Mode::help;
            return juce::Result::ok();
        }
        // Duplicates are found by option name before any handling, so --rate 44100 --rate 48000
        // fails.
        if (arg != "--param" && given.contains (arg))
            return juce::Result::fail (arg + " given more than once");
        given.add (arg);

        // --stopped and --list-params take no value and so are handled outside the table.
        if (arg == "--stopped")
            options.stopped = true;
        else if (arg == "--list-params")
            options.mode = HostOptions::Mode::listParameters;
        else if (arg == "--compare")
        {
            // Both following arguments are consumed, so the loop never treats the two file names
            // as options.
            if (i + 2 >= args.size())
                return juce::Result::fail ("--compare needs two WAV files");
            options.mode = HostOptions::Mode::compare;
            options.compareA = fileArgument (args[++i]);
            options.compareB = fileArgument (args[++i]);
        }
        else if (const auto handler = handlers.find (arg); handler != handlers.end())
        {
            // The next argument is taken as the value whatever it looks like, so --out --rate
            // stores a file named --rate.
            if (i + 1 >= args.size())
                return juce::Result::fail (arg + " needs a value");
            if (auto ok = handler->second (args[++i]); ok.failed())
                return ok;
        }
        else
            return juce::Result::fail ("unknown argument \"" + arg + "\"");
    }
    // Runs only after every argument has parsed; the mode may still change there.
    return checkCombination (options, given, signalGiven);
}

juce::String usageText()
{
    return R"(Usage:
  lullspan_host --plugin <bundle.vst3|bundle.lv2> --out <out.wav> [options]
  lullspan_host --plugin <bundle> --list-params
  lullspan_host --write-input <in.wav> [input options]
  lullspan_host --compare <a.wav> <b.wav> [--tolerance <x>]
  lullspan_host --plugin <bundle> --editor-snapshots <dir> [--cycles <n>]
  lullspan_host --plugin <bundle> --realtime-check [--oversized-tolerance <x>]
                [--oversized-may-allocate] [--no-heap-counts]
  lullspan_host --side-by-side <dir> --plugin <bundle> --plugin <bundle>... [options]
  lullspan_host --lifecycles <n> --plugin <bundle> [--plugin <bundle>...]

Plug-in:
  --plugin <path>        VST3 or LV2 bundle
  --format vst3|lv2      default: from the bundle's extension
  --lv2-uri <uri>        plug-in URI inside an LV2 bundle (default: Lullspan's)
Input (mono or stereo):
  --in <file.wav>        play a file, or
  --signal <signalText>        sine:<Hz> | clicks:<per minute> | noise[:<seed>] (default sine:440)
  --write-input <f.wav>  also write the input that is played
  --seconds <s>          length (default: the file's length, else 4)
  --rate <Hz>            sample rate (default: the file's, else 48000)
  --channels 1|2         (default: the file's, else 2)
  --block <n>[,<n>...]   block size, or a pattern of sizes used in turn (default 512)
Transport:
  --tempo <bpm>          (default 120)
  --timesig <n>/<d>      (default 4/4)
  --start-ppq <q>        position in quarter notes when the render begins (default 0)
  --play-at <s>          the transport starts playing here (default 0)
  --stop-at <s>          the transport stops here
  --stopped              the transport never plays
Plug-in state:
  --param "<name>=<v>"   a number in 0..1 is a normalised value, other text goes
                         through the parameter's own text conversion; the name
                         may be #<index>; repeatable
  --load-state <file>    restore a saved state chunk before rendering
  --save-state <file>    save the state chunk after rendering
  --list-params          print index, name, value and text of every parameter,
                         after --load-state, the --param values and a short
                         silence with the transport stopped; --save-state after
Editor (needs an X display):
  --editor-snapshots <dir>  open the editor in a window, write a PNG of the
                         window to <dir>/editor-<n>.png and close it
  --cycles <n>           how often (default 1)
Audio thread (--realtime-check): counts the heap allocations and frees of
  200 blocks after a warm-up (steady, every parameter changing, transport
  stopping and starting) and compares blocks larger than the prepared 512
  with the same samples in blocks of at most 512, in five settings, sample
  for sample and without allocating unless the two options allow it; prints
  one ok or FAIL line per check. --no-heap-counts leaves the heap out (for a
  process with a sanitizer runtime preloaded).
Side by side (one process):
  --side-by-side <dir>   load every --plugin bundle first, then play them block
                         by block in turn, each with its own transport; the
                         input, transport and --param options apply to each;
                         writes <dir>/1.wav, 2.wav... in the order given
Lifecycles (no editor):
  --lifecycles <n>       per bundle, n times: load, prepare, restore the state
                         saved before, play, change "Mix", save, release and
                         unload, while one instance of every bundle stays
                         loaded and plays on an audio thread; each restore must
                         give back the value saved before it
Exit status: 0 success (or files equal), 1 files differ, 2 error.
)";
}

// Times become sample positions rounded to nearest, so --play-at 1.5 at 48000 Hz gives sample
// 72000. Without --stop-at, stopAtSample keeps its default.
TransportSettings makeTransportSettings (const HostOptions& options, double sampleRate)
{
    TransportSettings t;
    t.bpm = options.bpm;
    t.timeSigNumerator = options.timeSigNumerator;
    t.timeSigDenominator = options.timeSigDenominator;
    t.startPpq = options.startPpq;
    t.alwaysStopped = options.stopped;
    t.playAtSample = std::llround (options.playAtSeconds * sampleRate);
    if (options.stopAtSeconds)
        t.stopAtSample = std::llround (*options.stopAtSeconds * sampleRate);
    return t;
}

// Copies the render settings and the state requests; the input and output files stay in the
// options.
SessionRequest makeSessionRequest (const HostOptions& options, double sampleRate)
{
    SessionRequest request;
    request.render.sampleRate = sampleRate;
    request.render.blockSizes = options.blockSizes;
    request.render.transport = makeTransportSettings (options, sampleRate);
    request.parameters = options.parameters;
    request.loadStateFrom = options.loadState;
    request.saveStateTo = options.saveState;
    return request;
}
} // namespace lullspan::host
