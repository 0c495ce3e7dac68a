/*
 * Checks that readers never see a half-replaced text while the file is reloaded. Three reader
 * threads fill entry "a" in a loop. Meanwhile the main thread rewrites the file 200 times,
 * alternating between two versions, and calls reload, verify and getErrors after each write. Any
 * filled result that is not one of the two complete versions counts as inconsistent. The reads
 * count shows the readers actually ran during the reloads.
 */
#include "TestRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace lullspan::TextManagerStressTest
{
namespace
{
TEST (StressTexts, ReadersSeeWholeTextsWhileAFileIsReloaded)
{
    const juce::TemporaryFile temporary (".txt");
    const auto file = temporary.getFile();
    const juce::String versionA ("a\n\tshort {p}\n");
    const juce::String versionB ("a\n\ta much longer text {p} here\n");
    ASSERT_TRUE (file.replaceWithText (versionA, false, false, "\n"));

    test::TestRegistry registry;
    auto& entry = registry.add ("a", { "p" });
    registry.manager.setSource ({ TextSource::File, file.getFullPathName() }, false);

    std::atomic<bool> stop { false };
    std::atomic<int> inconsistent { 0 };
    std::atomic<int> reads { 0 };
    std::vector<std::thread> readers;

    for (int t = 0; t < 3; ++t)
    {
        readers.emplace_back ([&]
        {
            while (! stop)
            {
                const auto filled = entry.getTextWithReplacements (makeReplacementMap ("p", "P"));

                if (filled != "short P" && filled != "a much longer text P here")
                    ++inconsistent;

                ++reads;
            }
        });
    }

    for (int i = 0; i < 200; ++i)
    {
        // Odd-numbered runs restore version A, so each reload changes the text.
        ASSERT_TRUE (file.replaceWithText (i % 2 == 0 ? versionB : versionA, false, false, "\n"));
        registry.manager.reload();
        registry.manager.verify();
        registry.manager.getErrors();
    }

    // Readers stop only after every reload has finished.
    stop = true;

    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ (inconsistent.load(), 0);
    EXPECT_GT (reads.load(), 0);
}
} // namespace
} // namespace lullspan::TextManagerStressTest
