/*
 * Tests parseCommandLine, which fills HostOptions from an argument list and returns a
 * juce::Result. The mode is chosen from the options present: render, list parameters, write input
 * only, compare, help or editor snapshots. Each mode accepts only its own options, and the failure
 * message names the bad argument or combination. Relative paths are resolved against the current
 * working directory. makeSessionRequest then turns the parsed options into a render request at a
 * given sample rate, converting seconds into sample positions.
 */
#include "host/core/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace lullspan::host::CommandLineTest
{
namespace
{
// Splits on spaces with double quotes grouping words, drops empty tokens, then strips the quotes.
// This makes "Loop Length=1/8 T" a single argument.
juce::StringArray argsOf(const char* line)
{
    juce::StringArray args;
    args.addTokens(line, " ", "\"");
    args.removeEmptyStrings();
    for (auto& arg : args)
        arg = arg.unquoted();
    return args;
}

// Expected paths for relative arguments, resolved the same way the parser resolves them.
juce::File cwdFile(const char* name)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(name);
}

// One accepted command line and a check run on the options it produced.
struct ValidCase
{
    const char* line;
    std::function<void(const HostOptions&)> check;
};

TEST(CommandLine, ParsesEveryOption)
{
    // The first case pins the defaults: render mode, a 440 sine, one block size of 512, and no
    // optional fields set. --help wins even with --out and no --plugin.
    const ValidCase cases[] = {
        { "--plugin /p/L.vst3 --out out.wav",
          [](const HostOptions& o) {
              EXPECT_EQ(o.mode, HostOptions::Mode::render);
              EXPECT_EQ(o.pluginPath, "/p/L.vst3");
              EXPECT_EQ(*o.outputFile, cwdFile("out.wav"));
              EXPECT_EQ(o.signal.kind, SignalSpec::Kind::sine);
              EXPECT_EQ(o.signal.value, 440.0);
              EXPECT_FALSE(o.seconds || o.sampleRate || o.channels || o.stopAtSeconds || o.inputFile);
              EXPECT_EQ(o.blockSizes, std::vector<int>{ 512 });
              EXPECT_EQ(o.lv2Uri, lullspanLv2Uri);
          } },
        { "--plugin L.lv2 --format lv2 --lv2-uri urn:x --out o.wav --in /a/in.wav --seconds 2.5 --rate 44100 "
          "--channels 1 --block 17,511,4096",
          [](const HostOptions& o) {
              // A relative plug-in path becomes a full path, while an absolute one, as in the
              // first case, is kept as given.
              EXPECT_EQ(o.pluginPath, cwdFile("L.lv2").getFullPathName());
              EXPECT_EQ(o.format, "lv2");
              EXPECT_EQ(o.lv2Uri, "urn:x");
              EXPECT_EQ(*o.inputFile, juce::File("/a/in.wav"));
              EXPECT_EQ(*o.seconds, 2.5);
              EXPECT_EQ(*o.sampleRate, 44100.0);
              EXPECT_EQ(*o.channels, 1);
              // The block list keeps its order and values, including sizes that are not powers of
              // two.
              EXPECT_EQ(o.blockSizes, (std::vector<int>{ 17, 511, 4096 }));
          } },
        { "--plugin p.vst3 --out o.wav --signal clicks:90 --tempo 97.5 --timesig 7/8 --start-ppq -4 --play-at 0.5 "
          "--stop-at 3",
          [](const HostOptions& o) {
              EXPECT_EQ(o.signal.kind, SignalSpec::Kind::clicks);
              EXPECT_EQ(o.bpm, 97.5);
              EXPECT_EQ(o.timeSigNumerator, 7);
              EXPECT_EQ(o.timeSigDenominator, 8);
              // A negative number after --start-ppq is read as its value, not as an option.
              EXPECT_EQ(o.startPpq, -4.0);
              EXPECT_EQ(o.playAtSeconds, 0.5);
              EXPECT_EQ(*o.stopAtSeconds, 3.0);
              EXPECT_FALSE(o.stopped);
          } },
        { "--plugin p.vst3 --out o.wav --stopped --param \"Loop Length=1/8 T\" --param Mix=0.5 --save-state s.bin "
          "--load-state l.bin",
          [](const HostOptions& o) {
              EXPECT_TRUE(o.stopped);
              ASSERT_EQ(o.parameters.size(), 2u);
              // --param splits at "=", so names and values can contain spaces.
              EXPECT_EQ(o.parameters[0].name, "Loop Length");
              EXPECT_EQ(o.parameters[0].value, "1/8 T");
              EXPECT_EQ(o.parameters[1].name, "Mix");
              EXPECT_EQ(*o.saveState, cwdFile("s.bin"));
              EXPECT_EQ(*o.loadState, cwdFile("l.bin"));
          } },
        { "--plugin p.vst3 --list-params",
          [](const HostOptions& o) { EXPECT_EQ(o.mode, HostOptions::Mode::listParameters); } },
        { "--write-input in.wav --signal noise:3",
          [](const HostOptions& o) {
              // Writing the input needs neither --plugin nor --out.
              EXPECT_EQ(o.mode, HostOptions::Mode::writeInputOnly);
              EXPECT_EQ(*o.writeInputTo, cwdFile("in.wav"));
              EXPECT_EQ(o.signal.kind, SignalSpec::Kind::noise);
              EXPECT_EQ(o.signal.value, 3.0);
          } },
        { "--compare a.wav /b.wav --tolerance 1e-6",
          [](const HostOptions& o) {
              EXPECT_EQ(o.mode, HostOptions::Mode::compare);
              // The first file is relative and resolved, the second is absolute and kept as given.
              EXPECT_EQ(o.compareA, cwdFile("a.wav"));
              EXPECT_EQ(o.compareB, juce::File("/b.wav"));
              EXPECT_EQ(o.tolerance, 1e-6);
          } },
        { "--out o.wav --help", [](const HostOptions& o) { EXPECT_EQ(o.mode, HostOptions::Mode::help); } },
        { "--plugin /p/L.lv2 --editor-snapshots shots --cycles 7",
          [](const HostOptions& o) {
              EXPECT_EQ(o.mode, HostOptions::Mode::editors);
              EXPECT_EQ(o.editorSnapshotDir, cwdFile("shots"));
              // Without --cycles the count defaults to 1, as the next case checks.
              EXPECT_EQ(o.editorCycles, 7);
          } },
        { "--plugin /p/L.vst3 --editor-snapshots /s", [](const HostOptions& o) { EXPECT_EQ(o.editorCycles, 1); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        HostOptions options;
        const auto result = parseCommandLine(argsOf(c.line), options);
        // A failure stops this test at the first bad case, so check only runs on a successful
        // parse.
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
        c.check(options);
    }
}

TEST(CommandLine, RejectsBadArgumentsWithAClearMessage)
{
    // Each message only has to contain the fragment. --out needs --plugin even with --write-input.
    // Options are refused when repeated or missing a value. --in and --signal exclude each other.
    // Seconds, cycles and block sizes must be positive, and block sizes must be whole numbers.
    // --stop-at must follow --play-at, and --stopped excludes --play-at.
    const std::pair<const char*, const char*> cases[] = {
        { "", "missing --plugin" },
        { "--plugin p.vst3", "missing --out" },
        { "--out o.wav", "missing --plugin" },
        { "--write-input i.wav --out o.wav", "--out needs --plugin" },
        { "--list-params", "--list-params needs --plugin" },
        { "--plugin p.vst3 --out o.wav --frobnicate", "unknown argument \"--frobnicate\"" },
        { "--plugin p.vst3 --out", "--out needs a value" },
        { "--plugin p.vst3 --out o.wav --out p.wav", "--out given more than once" },
        { "--plugin p.vst3 --out o.wav --format au", "bad value \"au\" for --format" },
        { "--plugin p.vst3 --out o.wav --signal saw:3", "bad value \"saw:3\" for --signal" },
        { "--plugin p.vst3 --out o.wav --in i.wav --signal noise", "either --in or --signal" },
        { "--plugin p.vst3 --out o.wav --seconds 0", "bad value \"0\" for --seconds" },
        { "--plugin p.vst3 --out o.wav --rate fast", "bad value \"fast\" for --rate" },
        { "--plugin p.vst3 --out o.wav --channels 6", "bad value \"6\" for --channels" },
        { "--plugin p.vst3 --out o.wav --block 512,0", "bad value \"512,0\" for --block" },
        { "--plugin p.vst3 --out o.wav --block 51.2", "bad value \"51.2\" for --block" },
        { "--plugin p.vst3 --out o.wav --tempo -1", "bad value \"-1\" for --tempo" },
        { "--plugin p.vst3 --out o.wav --timesig 4", "bad value \"4\" for --timesig" },
        { "--plugin p.vst3 --out o.wav --timesig 4/3", "bad value \"4/3\" for --timesig" },
        { "--plugin p.vst3 --out o.wav --play-at -1", "bad value \"-1\" for --play-at" },
        { "--plugin p.vst3 --out o.wav --play-at 2 --stop-at 1", "--stop-at must be later" },
        { "--plugin p.vst3 --out o.wav --stopped --play-at 1", "--stopped cannot be combined" },
        { "--plugin p.vst3 --out o.wav --param Mix", "bad value \"Mix\" for --param" },
        { "--plugin p.vst3 --out o.wav --tolerance 0.1", "--tolerance belongs to --compare" },
        { "--compare a.wav", "--compare needs two WAV files" },
        { "--compare a.wav b.wav --tolerance -1", "bad value \"-1\" for --tolerance" },
        { "--compare a.wav b.wav --seconds 1", "--compare takes only --tolerance" },
        { "--editor-snapshots s", "--editor-snapshots needs --plugin" },
        { "--plugin p.vst3 --editor-snapshots s --out o.wav", "--editor-snapshots takes only" },
        { "--plugin p.vst3 --editor-snapshots s --cycles 0", "bad value \"0\" for --cycles" },
        { "--plugin p.vst3 --out o.wav --cycles 2", "--cycles belongs to --editor-snapshots" },
    };
    for (const auto& [line, messagePart] : cases)
    {
        SCOPED_TRACE(line);
        HostOptions options;
        const auto result = parseCommandLine(argsOf(line), options);
        ASSERT_TRUE(result.failed());
        EXPECT_TRUE(result.getErrorMessage().contains(messagePart)) << result.getErrorMessage();
    }
}

// Checks the conversion with 44100 passed in, since no --rate is given.
TEST(CommandLine, TurnsSecondsIntoSamplesAtTheRenderRate)
{
    HostOptions options;
    ASSERT_TRUE(parseCommandLine(argsOf("--plugin p.vst3 --out o.wav --block 17,4096 --tempo 90 --timesig 3/4 "
                                        "--start-ppq 2 --play-at 1.5 --stop-at 2.00001 --param Mix=1 "
                                        "--save-state s.bin"),
                                 options)
                    .wasOk());
    const auto request = makeSessionRequest(options, 44100.0);
    EXPECT_EQ(request.render.sampleRate, 44100.0);
    EXPECT_EQ(request.render.blockSizes, (std::vector<int>{ 17, 4096 }));
    const auto& t = request.render.transport;
    EXPECT_EQ(t.bpm, 90.0);
    EXPECT_EQ(t.timeSigNumerator, 3);
    EXPECT_EQ(t.timeSigDenominator, 4);
    EXPECT_EQ(t.startPpq, 2.0);
    // 1.5 s at 44100 Hz is 66150 samples.
    EXPECT_EQ(t.playAtSample, 66150);
    ASSERT_TRUE(t.stopAtSample.has_value());
    // 2.00001 s at 44100 Hz is 88200.441 samples, which lands on 88200.
    EXPECT_EQ(*t.stopAtSample, 88200);
    EXPECT_FALSE(t.alwaysStopped);
    ASSERT_EQ(request.parameters.size(), 1u);
    // No --load-state was given, so none is requested.
    EXPECT_FALSE(request.loadStateFrom.has_value());
    EXPECT_EQ(*request.saveStateTo, cwdFile("s.bin"));
}
} // namespace
} // namespace lullspan::host::CommandLineTest
