// Replays the texts-file fuzz corpus and a fixed set of mutations of it
// through the fuzz target's body, so every build exercises it without clang.
#include "testkit/fuzz/TextsFileFuzzBody.h"

#include "texts/BuiltInTexts.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <random>
#include <string>
#include <vector>

namespace lullspan::TextsFileFuzzReplayTest
{
namespace
{
// Reads every .txt file directly inside the texts test-data folder, without recursing, and skips
// files that fail to load. It then always appends the built-in texts last, so the corpus is never
// empty.
std::vector<std::string> loadCorpus()
{
    std::vector<std::string> corpus;
    const juce::File folder (juce::String (LULLSPAN_TEST_DATA_DIR) + "/texts");

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.txt"))
    {
        juce::MemoryBlock bytes;

        if (file.loadFileAsData (bytes))
            corpus.emplace_back (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

    corpus.emplace_back (BuiltInTexts::data(), BuiltInTexts::size());

    return corpus;
}

/** Byte-level mutations biased towards the notation of texts files. */
class Mutator
{
public:
    // With the same seed, mt19937 produces the same sequence of mutations for a given standard
    // library, which keeps failures reproducible.
    explicit Mutator (uint32_t seed) : random (seed) {}

    std::string mutate (std::string input, const std::vector<std::string>& corpus)
    {
        // pick(4) gives 0 to 3, so each call applies 1 to 4 mutation steps.
        const auto steps = 1 + pick (4);

        for (size_t i = 0; i < steps; ++i)
        {
            switch (pick (6))
            {
                // Overwrites one byte with any value from 0 to 255, including zero and bytes that
                // are not UTF-8.
                case 0: if (! input.empty()) input[pick (input.size())] = (char) pick (256); break;
                // A bound of size()+1 lets the token be inserted at the very end as well.
                case 1: input.insert (pick (input.size() + 1), tokens[pick (tokens.size())]); break;
                // Erases 1 to 16 bytes. std::string::erase clamps the count when it runs past the
                // end.
                case 2: if (! input.empty()) { const auto at = pick (input.size()); input.erase (at, pick (16) + 1); } break;
                case 3:
                    if (! input.empty())
                    {
                        const auto at = pick (input.size());
                        // Duplicates 1 to 64 bytes of the input somewhere else in it. substr
                        // clamps at the end, so short tails are copied whole.
                        input.insert (pick (input.size() + 1), input.substr (at, pick (64) + 1));
                    }
                    break;
                case 4:
                {
                    const auto& other = corpus[pick (corpus.size())];
                    // For an empty corpus entry the start is 0, and substr then yields an empty
                    // string, so the insert adds nothing.
                    const auto at = other.empty() ? 0 : pick (other.size());
                    input.insert (pick (input.size() + 1), other.substr (at, pick (256) + 1));
                    break;
                }
                // Inserts a run of 1 to 300 copies of one character from the seven-character
                // literal, producing long IDs, brace runs or indentation.
                default: input.insert (pick (input.size() + 1), std::string (pick (300) + 1, "a{@\\x\n\t"[pick (7)])); break;
            }
        }

        return input;
    }

private:
    // Returns a uniform value in [0, bound), or 0 when bound is 0, so empty strings never reach
    // the distribution with an invalid range.
    size_t pick (size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<size_t> (0, bound - 1) (random); }

    std::mt19937 random;
    const std::vector<std::string> tokens { "{@",    "{",     "}",     "\\",   "\\x",   "\\x4",  "\\x00", "\\n", "\\t", "\n",
                                            "\r\n",  "\r",    "\t",    "    ", "  ",    "#",     "{@a}",  "{a}", "a\n", "b\n\t{@a}\n",
                                            "\xc3",  "\xff",  std::string (1, '\0'), "_",    "{{",    "}}",    "\\{",   "\\}" };
};

TEST (TextsFileFuzzReplay, CorpusPassesEveryCheck)
{
    const auto corpus = loadCorpus();
    // At least six inputs are expected: the data-folder files plus the built-in texts.
    ASSERT_GE (corpus.size(), 6u);

    for (const auto& input : corpus)
        EXPECT_EQ (fuzz::runTextsFileInput (reinterpret_cast<const uint8_t*> (input.data()), input.size()), "");

    // A null pointer with zero length must also pass.
    EXPECT_EQ (fuzz::runTextsFileInput (nullptr, 0), "");
}

TEST (TextsFileFuzzReplay, DeterministicMutationsPassEveryCheck)
{
    const auto corpus = loadCorpus();
    ASSERT_FALSE (corpus.empty());

    Mutator mutator (20240611);
    int failures = 0;

    // Stops early after five failures so that one fault does not flood the report.
    for (int i = 0; i < 3000 && failures < 5; ++i)
    {
        // Cycles through the corpus by index. Inputs over 4096 bytes are cut to a 4096-byte slice
        // starting at (i * 131) mod (size - 4096). For example, a 10000-byte input at i = 10
        // starts at 1310.
        auto input = corpus[(size_t) i % corpus.size()];

        // The built-in texts are large; mutate a slice of them so that the
        // run stays quick.
        if (input.size() > 4096)
            input = input.substr ((size_t) (i * 131) % (input.size() - 4096), 4096);

        input = mutator.mutate (std::move (input), corpus);
        const auto problem = fuzz::runTextsFileInput (reinterpret_cast<const uint8_t*> (input.data()), input.size());

        if (! problem.empty())
        {
            ++failures;
            ADD_FAILURE() << "mutation " << i << ": " << problem;
        }
    }
}
} // namespace
} // namespace lullspan::TextsFileFuzzReplayTest
