/*
 * Replays a folder of seed .fxp files through fuzz::checkFxpRead and locateFxpChunk, then edits
 * their header fields the way a fuzzer would. Each seed's file name states its expectation. Names
 * containing "rejected" must not be accepted. Accepted files must put the chunk at 60 when named
 * "single-program" and at 160 otherwise, and must load from there. In the edit test, checkFxpRead
 * returning an empty string means no expectation was broken.
 */
#include "testkit/fuzz/FxpReaderFuzzBody.h"

#include "screens/presets/FxpChunkLocator.h"
#include "testkit/ProductDocuments.h"

#include <gtest/gtest.h>

#include <random>

namespace lullspan::FxpReaderFuzzReplayTest
{
namespace
{
// Reads every file directly in the corpus folder, without recursing, into a byte vector paired
// with its file name for messages and expectations.
std::vector<std::pair<juce::String, std::vector<uint8_t>>> loadSeeds()
{
    std::vector<std::pair<juce::String, std::vector<uint8_t>>> seeds;
    const juce::File folder (LULLSPAN_TEST_DATA_DIR "/presets/corpus");
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        const auto* data = static_cast<const uint8_t*> (bytes.getData());
        seeds.emplace_back (file.getFileName(), std::vector<uint8_t> (data, data + bytes.getSize()));
    }
    return seeds;
}

TEST (FxpReaderFuzzReplay, SeedsAreFoundAsNamed)
{
    static test::ProductDocuments docs;
    const auto seeds = loadSeeds();
    // At least eight seeds are required, so a missing or emptied corpus folder cannot pass without
    // checking anything.
    ASSERT_GE (seeds.size(), 8u);

    for (const auto& [name, bytes] : seeds)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (fuzz::checkFxpRead (bytes.data(), bytes.size()), juce::String());

        const auto found = locateFxpChunk (bytes.data(), bytes.size(), docs.factory.getDocumentConverter());
        const bool rejected = name.contains ("rejected");
        EXPECT_EQ (found.outcome == FxpChunk::Outcome::Accepted, ! rejected);
        if (! rejected)
        {
            EXPECT_EQ (found.offset, name.contains ("single-program") ? 60u : 160u);
            EXPECT_TRUE (docs.load (bytes.data() + found.offset, bytes.size() - found.offset).ok);
        }
    }
}

// The kinds of edits a fuzzer makes, aimed at the header's fields.
TEST (FxpReaderFuzzReplay, EditedHeadersKeepEveryExpectation)
{
    const auto seeds = loadSeeds();
    std::mt19937 random (23);
    // Values sit near the layouts' size sums (52, 152) and record sizes (220, 224) and at the
    // 32-bit edges. Offsets hit the byte size, both chunk size fields and the first chunk bytes.
    const uint32_t values[] = { 0, 1, 52, 152, 220, 224, 0x7fffffff, 0x80000000, 0xffffffff };
    const int fields[] = { 4, 56, 156, 160, 164 };

    for (const auto& [name, original] : seeds)
    {
        for (int round = 0; round < 200; ++round)
        {
            auto bytes = original;
            const auto at = (size_t) fields[random() % 5];
            const auto value = values[random() % 9];
            // Written most significant byte first and cut at the end of the buffer, so a seed
            // shorter than the field gets a partial write.
            for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                bytes[at + i] = (uint8_t) (value >> (24 - 8 * i));
            // One round in three also truncates the file to a random length from 0 up to its full
            // size.
            if (random() % 3 == 0)
                bytes.resize (random() % (bytes.size() + 1));

            const auto problem = fuzz::checkFxpRead (bytes.data(), bytes.size());
            ASSERT_TRUE (problem.isEmpty()) << name << " round " << round << ": " << problem;
        }
    }
}
} // namespace
} // namespace lullspan::FxpReaderFuzzReplayTest
