/*
 * Feeds the plugin-state loader, through TransmitterFixture, chunks built to exhaust memory, stack
 * or time, or simply malformed. They include truncated and deeply nested tree streams, a huge
 * child count, deep or entity-laden XML, zlib and zip bombs, over-nested containers, garbage and
 * legacy records. Each must fail with at least one error, no state and no unsupported-version
 * flag. Further tests load every prefix of each written format and 2000 random byte runs, and
 * require that each result either succeeds or carries errors. Containers nested exactly to
 * maxContainerDepth must still load.
 */
#include "core/documents/support/TransmitterFixture.h"

#include "core/documents/containers/ZipArchiveEntry.h"

#include <random>

namespace lullspan::test::HostileDocumentTest
{
namespace
{

using Format = PluginStateTransmitter::Format;

// Writes value in JUCE's compressed-int encoding, the form a ValueTree stream uses for its
// property and child counts.
void appendCompressedInt (juce::MemoryOutputStream& out, int value)
{
    out.writeCompressedInt (value);
}

// Builds a #zip# container: the marker with its terminating NUL, then inner compressed at level 9.
// The inner scope destroys the compressor so it flushes before the block is taken.
juce::MemoryBlock zlibOf (const juce::MemoryBlock& inner, const char* marker = "#zip#")
{
    juce::MemoryOutputStream out;
    out.write (marker, std::strlen (marker) + 1);
    {
        juce::GZIPCompressorOutputStream zlib (out, 9, 0);
        zlib.write (inner.getData(), inner.getSize());
    }
    return out.getMemoryBlock();
}

/** A tree stream that opens `levels` nested children of the state type. */
juce::MemoryBlock deepTreeStream (int levels)
{
    // Each level writes the type name with its NUL (10 bytes), zero properties and a count of one
    // child, so every iteration opens one more nested node. The last promised child is never
    // written.
    juce::MemoryOutputStream out;
    for (int i = 0; i < levels; ++i)
    {
        out.write ("TestState", 10);
        appendCompressedInt (out, 0);
        appendCompressedInt (out, 1);
    }
    return out.getMemoryBlock();
}

// One node with no properties announces 0x7fffffff children with no bytes behind them; the loader
// must fail rather than act on that count.
juce::MemoryBlock hugeCountStream()
{
    juce::MemoryOutputStream out;
    out.write ("TestState", 10);
    appendCompressedInt (out, 0);
    appendCompressedInt (out, 0x7fffffff);
    return out.getMemoryBlock();
}

// Header, a root with version 1 and a 200-character program name, then levels nested n elements
// inside the root, so the depth is levels plus the root.
juce::MemoryBlock deepXml (int levels)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TestState version=\"1\" ProgramName=\""
                       + std::string (200, 'x') + "\">";
    for (int i = 0; i < levels; ++i)
        text += "<n>";
    for (int i = 0; i < levels; ++i)
        text += "</n>";
    text += "</TestState>";
    return juce::MemoryBlock (text.data(), text.size());
}

juce::MemoryBlock entityXml()
{
    // Entity expansion: a is ten characters, b is ten a's (100), and the name uses b twice, giving
    // 200 characters from a few dozen bytes; the loader must refuse the DOCTYPE itself.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE TestState [<!ENTITY a \"aaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\r\n<TestState version=\"1\" ProgramName=\"&b;&b;\">"
                             + std::string (200, ' ') + "</TestState>";
    return juce::MemoryBlock (text.data(), text.size());
}

// Wraps innermost in levels #zip# layers; levels 0 returns it unchanged.
juce::MemoryBlock nestedZips (int levels, const juce::MemoryBlock& innermost)
{
    auto block = innermost;
    for (int i = 0; i < levels; ++i)
        block = zlibOf (block);
    return block;
}

using HostileDocuments = TransmitterFixture;

TEST_F (HostileDocuments, EveryHostileChunkFailsWithAnErrorAndLeavesNoState)
{
    const auto valid = write (Format::Binary, *newState());
    // One byte more than maxDocumentBytes of zeros, which compresses to very little, so both bombs
    // are small chunks that only exceed the bound once expanded.
    juce::MemoryBlock zeros (DocumentLimits().maxDocumentBytes + 1, true);

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
    } cases[] = {
        { "truncated tree stream", juce::MemoryBlock (valid.getData(), valid.getSize() / 2) },
        { "huge child count", hugeCountStream() },
        { "tree nested beyond the bound", deepTreeStream (DocumentLimits().maxTreeDepth + 1) },
        { "tree nested a hundred thousand times", deepTreeStream (100000) },
        { "XML nested beyond the bound", deepXml (DocumentLimits().maxTreeDepth + 1) },
        { "XML with entity declarations", entityXml() },
        { "zlib bomb", zlibOf (zeros) },
        { "archive bomb", [&] {
              // A #zipFile# container: the marker with its NUL, then a zip archive whose single
              // data entry holds the zeros.
              juce::MemoryOutputStream out;
              out.write ("#zipFile#", 10);
              writeZipWithSingleEntry (out, "data", zeros, 9, juce::Time::getCurrentTime());
              return out.getMemoryBlock();
          }() },
        { "containers nested too deeply", nestedZips (DocumentLimits().maxContainerDepth + 1, valid) },
        { "container holding garbage", zlibOf (juce::MemoryBlock ("\x07\x00\x00\x00garbage", 11)) },
        { "legacy record of an unknown version", juce::MemoryBlock ("\xfe\xff\xff\xff" "abcdefgh", 12) },
        { "legacy record cut short", juce::MemoryBlock ("\x01\x00\x00\x00" "abcdefgh", 12) },
    };

    // Every case must fail on all four counts; unsupportedVersion stays false because none of
    // these is a readable document of another version.
    for (const auto& c : cases)
    {
        const auto result = load (c.chunk);
        EXPECT_FALSE (result.ok) << c.name;
        EXPECT_FALSE (result.errors.isEmpty()) << c.name;
        EXPECT_EQ (result.state, nullptr) << c.name;
        EXPECT_FALSE (result.unsupportedVersion) << c.name;
    }
}

TEST_F (HostileDocuments, ContainersNestedUpToTheBoundStillLoad)
{
    auto values = newState();
    changeAll (*values);
    // Exactly maxContainerDepth layers around an XML document must still load, showing the bound
    // is inclusive; the level of 0.8125 from changeAll proves the inner document was read rather
    // than defaults.
    const auto result = load (nestedZips (DocumentLimits().maxContainerDepth, write (Format::Xml, *values)));

    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (as (result).level.getValue(), 0.8125f);
}

TEST_F (HostileDocuments, EveryPrefixOfEveryContainerLoadsOrFailsCleanly)
{
    auto values = newState();
    changeAll (*values);

    // Each of the four formats the transmitter writes is cut at every length short of the whole.
    for (auto format : { Format::Binary, Format::ZippedBinary, Format::Xml, Format::ZippedXml })
    {
        const auto document = write (format, *values);

        // Length 0 is left out, since an empty chunk loads the default state.
        for (size_t length = 1; length < document.getSize(); ++length)
        {
            // An exact copy, so that reading past the prefix is caught.
            std::vector<char> prefix (static_cast<const char*> (document.getData()),
                                      static_cast<const char*> (document.getData()) + length);
            const auto result = load (prefix.data(), prefix.size());
            // A prefix may load or fail, but failure must come with errors and ok must match
            // having a state.
            EXPECT_TRUE (result.ok || ! result.errors.isEmpty()) << (int) format << " length " << length;
            EXPECT_EQ (result.ok, result.state != nullptr) << (int) format << " length " << length;
        }
    }
}

TEST_F (HostileDocuments, RandomBytesNeverPassAsADocument)
{
    // A fixed seed gives every run the same 2000 byte sequences, so a failure can be reproduced.
    std::mt19937 random (12345);

    for (int i = 0; i < 2000; ++i)
    {
        // Lengths range from 0 to 599 bytes.
        std::vector<char> bytes ((size_t) (random() % 600));
        for (auto& b : bytes)
            b = (char) random();

        // Start some with the markers, so that the container loaders see them.
        if (i % 4 == 1 && bytes.size() > 6)
            std::memcpy (bytes.data(), "#zip#", 6);
        else if (i % 4 == 2 && bytes.size() > 10)
            std::memcpy (bytes.data(), "TestState", 10);

        // Random input may even load; it may only not fail silently.
        const auto result = load (bytes.data(), bytes.size());
        EXPECT_TRUE (result.ok || ! result.errors.isEmpty()) << i;
    }
}

} // namespace
} // namespace lullspan::test::HostileDocumentTest
