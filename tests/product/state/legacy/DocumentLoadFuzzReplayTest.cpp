/*
 * Replays document loading over a stored corpus and over mutated copies of it. loadCorpus reads
 * the corpus files, mutate applies one random structural edit, and wrapInZlib packs bytes into a
 * compressed container. The results go through fuzz::checkDocumentLoad, which returns an empty
 * string when it finds no problem. A fixed seed makes the mutated run repeat exactly, so a failing
 * mutation index can be replayed.
 */
#include "testkit/ProductDocuments.h"
#include "testkit/fuzz/DocumentLoadFuzzBody.h"

#include <gtest/gtest.h>

#include <random>

namespace lullspan::test::DocumentLoadFuzzReplayTest
{
namespace
{

// Reads only the direct children of the corpus folder, not its subfolders. An empty or missing
// folder gives an empty corpus.
std::vector<std::vector<uint8_t>> loadCorpus()
{
    std::vector<std::vector<uint8_t>> corpus;
    const juce::File folder (LULLSPAN_TEST_DATA_DIR "/documents/corpus");

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        const auto* data = static_cast<const uint8_t*> (bytes.getData());
        corpus.emplace_back (data, data + bytes.getSize());
    }

    return corpus;
}

/** Small structural edits of the kinds a fuzzer makes. */
void mutate (std::vector<uint8_t>& bytes, std::mt19937& random)
{
    // Returns 0 for an empty buffer, so the edits below never take a modulo by zero.
    auto position = [&] { return bytes.empty() ? (size_t) 0 : (size_t) (random() % bytes.size()); };

    switch (random() % 6)
    {
        case 0: // flip a byte
            if (! bytes.empty())
                bytes[position()] ^= (uint8_t) (1u << (random() % 8));
            break;
        case 1: // an extreme 32-bit value
        {
            // Edge values of signed and unsigned integers are written low byte first. Bytes past
            // the end are dropped, so near the tail only part of the value lands.
            const uint32_t values[] = { 0, 1, 0x7f, 0x80, 0xff, 0x7fffffff, 0x80000000, 0xffffffff };
            const auto value = values[random() % 8];
            const auto at = position();
            for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                bytes[at + i] = (uint8_t) (value >> (8 * i));
            break;
        }
        case 2: // cut the tail
            // Truncates at a random position; an empty buffer stays empty.
            bytes.resize (position());
            break;
        case 3: // remove a stretch
        {
            const auto from = position();
            // Removes up to 15 bytes, clipped at the end of the buffer.
            const auto to = std::min (bytes.size(), from + (size_t) (random() % 16));
            bytes.erase (bytes.begin() + (std::ptrdiff_t) from, bytes.begin() + (std::ptrdiff_t) to);
            break;
        }
        case 4: // repeat a stretch
        {
            const auto from = position();
            const auto to = std::min (bytes.size(), from + (size_t) (random() % 32));
            // The stretch is copied before inserting, because inserting from its own range could
            // move the source. The copy of up to 31 bytes lands at a second random position.
            const std::vector<uint8_t> copy (bytes.begin() + (std::ptrdiff_t) from, bytes.begin() + (std::ptrdiff_t) to);
            bytes.insert (bytes.begin() + (std::ptrdiff_t) position(), copy.begin(), copy.end());
            break;
        }
        default: // random bytes
        {
            const auto at = position();
            const auto count = (size_t) (random() % 8);
            // Inserts up to 7 random bytes, each at the same spot.
            for (size_t i = 0; i < count; ++i)
                bytes.insert (bytes.begin() + (std::ptrdiff_t) at, (uint8_t) random());
            break;
        }
    }
}

/** Puts a (mutated) inner chunk into a "#zip#" container, so that damage
    inside a compressed document reaches the inner loaders. */
std::vector<uint8_t> wrapInZlib (const std::vector<uint8_t>& inner)
{
    juce::MemoryOutputStream out;
    // Writes six bytes: the five-character marker and its terminating zero.
    out.write ("#zip#", 6);
    {
        // Level -1 is the default compression. The inner scope destroys the compressor, so it
        // finishes writing before out is read.
        juce::GZIPCompressorOutputStream zlib (out, -1, 0);
        zlib.write (inner.data(), inner.size());
    }
    const auto* data = static_cast<const uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}

TEST (DocumentLoadFuzzReplay, EveryCorpusDocumentLoadsAndRoundTrips)
{
    const auto corpus = loadCorpus();
    // Requiring at least eight documents makes an emptied or misplaced corpus folder fail here
    // instead of passing with nothing checked.
    ASSERT_GE (corpus.size(), 8u);

    ProductDocuments documents;

    for (const auto& bytes : corpus)
    {
        // An unmutated document must pass the fuzz check and also load through ProductDocuments.
        EXPECT_EQ (fuzz::checkDocumentLoad (bytes.data(), bytes.size()), "");

        const auto result = documents.load (bytes.data(), bytes.size());
        EXPECT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    }
}

TEST (DocumentLoadFuzzReplay, MutatedCorpusDocumentsLoadOrFailCleanly)
{
    const auto corpus = loadCorpus();
    ASSERT_FALSE (corpus.empty());
    // With a fixed seed, a failure repeats with the same mutation index.
    std::mt19937 random (20240611);

    for (int i = 0; i < 4000; ++i)
    {
        auto bytes = corpus[(size_t) random() % corpus.size()];
        // One to four edits per document.
        const auto edits = 1 + random() % 4;

        for (uint32_t e = 0; e < edits; ++e)
            mutate (bytes, random);

        // Every fifth document is compressed, so the damage travels through the container to the
        // inner loaders.
        if (i % 5 == 0)
            bytes = wrapInZlib (bytes);

        const auto problem = fuzz::checkDocumentLoad (bytes.data(), bytes.size());
        // Mutated input may fail to load but must give no problem report. The ASSERT stops at the
        // first report.
        ASSERT_EQ (problem, "") << "mutation " << i;
    }
}

} // namespace
} // namespace lullspan::test::DocumentLoadFuzzReplayTest
