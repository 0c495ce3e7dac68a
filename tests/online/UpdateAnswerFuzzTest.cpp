/*
 * Checks the update-answer decoder against a folder of sample answer bodies. One test checks that
 * each file decodes to the kind listed for its name. The other passes every file through the fuzz
 * entry point, first unchanged and then in 300 randomly edited copies, and expects zero each time.
 * Both tests read the same sorted file list. The edits come from a fixed-seed generator, so a
 * failing copy can be made again.
 */
#include "online/UpdateAnswer.h"
#include "online/UpdateAnswerFuzz.h"

#include <gtest/gtest.h>

#include <random>

namespace lullspan::UpdateAnswerFuzzTest
{
namespace
{
// Lists only the files directly inside the corpus folder, not its subfolders. If the folder is
// missing, the list is empty and the size assertion below fails.
juce::Array<juce::File> corpusFiles()
{
    const juce::File folder (juce::String (LULLSPAN_TEST_DATA_DIR) + "/online/update-answer-corpus");
    auto files = folder.findChildFiles (juce::File::findFiles, false);
    // Sorting gives a fixed order, so the mutation test meets the files in the same order and
    // makes the same edits on every run.
    files.sort();
    return files;
}

// The result of loadFileAsData is ignored, so a file that cannot be read becomes an empty block.
juce::MemoryBlock load (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

TEST (UpdateAnswerFuzz, CorpusDecodesAsExpected)
{
    using Kind = UpdateAnswer::Kind;
    const std::pair<const char*, Kind> expected[] = {
        { "ok-message", Kind::ok },           { "ok-empty", Kind::ok },
        { "ok-multiline-utf8", Kind::ok },    { "ok-terminated", Kind::ok },
        { "hold", Kind::hold },               { "server-error", Kind::serverError },
        { "unknown-status", Kind::unrecognised }, { "bad-digest", Kind::badDigest },
        { "digest-with-line-feed", Kind::badDigest }, { "truncated-stream", Kind::badDigest },
        { "empty", Kind::incomplete },        { "one-character", Kind::incomplete },
        { "not-base64", Kind::badDigest },    { "utf8-first-character", Kind::ok },
    };

    const auto files = corpusFiles();
    // The counts must agree, so any file added to or removed from the corpus also needs an entry
    // in the table. The check also makes element 0 safe to use below.
    ASSERT_EQ (files.size(), (int) std::size (expected));

    for (const auto& [name, kind] : expected)
    {
        SCOPED_TRACE (name);
        // Each expected file is found by name beside the first listed file. This relies on every
        // corpus file sharing one folder.
        const auto data = load (files.getReference (0).getSiblingFile (name));
        EXPECT_EQ (decodeUpdateAnswer (data.getData(), data.getSize()).kind, kind);
    }
}

TEST (UpdateAnswerFuzz, CorpusAndMutationsRunThroughTheFuzzEntry)
{
    // A fixed seed makes the edit sequence the same on every run.
    std::mt19937 random (20240305u);

    for (const auto& file : corpusFiles())
    {
        SCOPED_TRACE (file.getFileName());
        const auto original = load (file);
        EXPECT_EQ (fuzzUpdateAnswer (static_cast<const std::uint8_t*> (original.getData()), original.getSize()), 0);

        for (int round = 0; round < 300; ++round)
        {
            std::vector<std::uint8_t> bytes (static_cast<const std::uint8_t*> (original.getData()),
                                             static_cast<const std::uint8_t*> (original.getData()) + original.getSize());

            // Each copy gets 1 to 4 edits, because random() % 4 gives 0 to 3.
            const int edits = 1 + (int) (random() % 4);
            for (int e = 0; e < edits; ++e)
            {
                // The four choices overwrite a byte, insert a byte, erase a byte, or truncate to a
                // shorter length (from 5 bytes, to 0 to 4). On an empty buffer every choice except
                // insert does nothing.
                const auto choice = random() % 4;
                if (choice == 0 && ! bytes.empty())
                    bytes[random() % bytes.size()] = (std::uint8_t) random();
                else if (choice == 1)
                    bytes.insert (bytes.begin() + (std::ptrdiff_t) (bytes.empty() ? 0 : random() % (bytes.size() + 1)),
                                  (std::uint8_t) random());
                else if (choice == 2 && ! bytes.empty())
                    bytes.erase (bytes.begin() + (std::ptrdiff_t) (random() % bytes.size()));
                else if (! bytes.empty())
                    bytes.resize (random() % bytes.size());
            }

            // The fuzz entry must return 0 for any input, however damaged.
            EXPECT_EQ (fuzzUpdateAnswer (bytes.data(), bytes.size()), 0);
        }
    }
}
} // namespace
} // namespace lullspan::UpdateAnswerFuzzTest
