/*
 * Tests the writers for state documents: the binary form, which is JUCE's ValueTree stream,
 * zlib-compressed binary behind a "#zip#" marker, XML text, and XML inside a one-entry zip archive
 * behind "#zipFile#". It also tests the marker check that needs a trailing NUL, the bounded zlib
 * inflater on oversized and damaged input, and the zip entry reader with its name match and size
 * bound. Small helpers build a sample tree, JUCE's own stream bytes as the reference output, and
 * the bytes after an offset.
 */
#include "core/documents/containers/BoundedInflate.h"
#include "core/documents/containers/DocumentMarkers.h"
#include "core/documents/containers/StateDocumentContainers.h"
#include "core/documents/containers/ZipArchiveEntry.h"

#include <gtest/gtest.h>

namespace lullspan::StateDocumentContainersTest
{
namespace
{

juce::ValueTree sampleTree()
{
    juce::ValueTree root ("PluginState");
    root.setProperty ("version", "1", nullptr);
    root.setProperty ("ProgramName", "Init", nullptr);
    juce::ValueTree mix ("float");
    mix.setProperty ("id", "mix", nullptr);
    mix.setProperty ("value", 0.5, nullptr);
    root.appendChild (mix, nullptr);
    return root;
}

// Reference output: JUCE's own serialisation of the same tree.
juce::MemoryBlock juceBinary (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// Copies from offset from to the end; from must not exceed the block size.
juce::MemoryBlock tail (const juce::MemoryBlock& block, size_t from)
{
    return juce::MemoryBlock (static_cast<const char*> (block.getData()) + from, block.getSize() - from);
}

TEST (StateDocumentContainers, BinaryIsJuceStreamFormStartingWithTheTypeName)
{
    // Two bytes are already in the block, which shows the writer appends rather than replacing the
    // contents.
    juce::MemoryBlock written ("ab", 2);
    StateDocumentContainers::writeBinary (sampleTree(), written);

    EXPECT_EQ (juce::String ((const char*) written.getData(), 2), "ab");
    EXPECT_EQ (tail (written, 2), juceBinary (sampleTree()));
    // The stream opens with the root type name and its NUL, 12 bytes in all.
    EXPECT_EQ (std::memcmp (static_cast<const char*> (written.getData()) + 2, "PluginState\0", 12), 0);
}

TEST (StateDocumentContainers, ZippedBinaryIsMarkerNulAndZlibStreamOfTheBinaryForm)
{
    juce::MemoryBlock written;
    StateDocumentContainers::writeZippedBinary (sampleTree(), written);

    // The marker is five characters plus a NUL, so the zlib stream starts at byte 6.
    ASSERT_TRUE (DocumentMarkers::startsWith (written.getData(), written.getSize(), "#zip#"));
    const auto* bytes = static_cast<const uint8_t*> (written.getData());
    // zlib header: deflate with a 32 KiB window, default level, valid check bits.
    EXPECT_EQ (bytes[6], 0x78);
    // Read as a big-endian number, the first two zlib bytes must be a multiple of 31.
    EXPECT_EQ (((bytes[6] << 8) | bytes[7]) % 31, 0);

    juce::MemoryBlock inflated;
    // The bounded inflater gets a 1 MiB limit, far above the sample tree's size.
    ASSERT_TRUE (inflateZlibBounded (bytes + 6, written.getSize() - 6, 1 << 20, inflated).wasOk());
    EXPECT_EQ (inflated, juceBinary (sampleTree()));

    // The Adler-32 trailer closes the stream: inflating with zlib's own
    // checks reports a finished stream.
    juce::MemoryInputStream source (bytes + 6, written.getSize() - 6, false);
    juce::GZIPDecompressorInputStream strict (source);
    juce::MemoryBlock viaJuce;
    strict.readIntoMemoryBlock (viaJuce);
    EXPECT_TRUE (strict.isExhausted());
    // JUCE's decoder must give the same bytes as the bounded inflater.
    EXPECT_EQ (viaJuce, inflated);
}

TEST (StateDocumentContainers, XmlIsDeclarationBlankLineAndElementText)
{
    juce::MemoryBlock written;
    StateDocumentContainers::writeXml (sampleTree(), written);
    const auto text = written.toString();

    // The declaration, a CRLF blank line, then the root element with its properties in the order
    // they were set.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PluginState version=\"1\" ProgramName=\"Init\">"));
    EXPECT_TRUE (text.endsWith ("</PluginState>\r\n"));
    EXPECT_TRUE (text.contains ("<float id=\"mix\" value=\"0.5\"/>"));
}

TEST (StateDocumentContainers, ZippedXmlIsMarkerNulAndArchiveWithTheSingleEntryData)
{
    juce::MemoryBlock xml;
    StateDocumentContainers::writeXml (sampleTree(), xml);

    // One leading byte again shows that the writer appends.
    juce::MemoryBlock written ("x", 1);
    StateDocumentContainers::writeZippedXml (sampleTree(), written, juce::Time (2024, 2, 3, 4, 5, 6));

    const auto document = tail (written, 1);
    ASSERT_TRUE (DocumentMarkers::startsWith (document.getData(), document.getSize(), "#zipFile#"));

    // "#zipFile#" is nine characters plus its NUL, so the archive starts at offset 10.
    juce::MemoryInputStream archiveBytes (static_cast<const char*> (document.getData()) + 10, document.getSize() - 10, false);
    juce::ZipFile archive (archiveBytes);
    ASSERT_EQ (archive.getNumEntries(), 1);
    EXPECT_EQ (archive.getEntry (0)->filename, "data");

    // This reader must agree with JUCE's ZipFile and return exactly the bytes writeXml produced.
    const auto entry = readZipEntry (static_cast<const char*> (document.getData()) + 10, document.getSize() - 10, "data", 1 << 20);
    EXPECT_TRUE (entry.found);
    EXPECT_EQ (entry.content, xml);
}

TEST (StateDocumentContainers, InvalidTreeWritesJuceEmptyFormOrNothing)
{
    juce::MemoryBlock binary, xml, zippedXml;
    // A default-constructed ValueTree is invalid.
    StateDocumentContainers::writeBinary ({}, binary);
    StateDocumentContainers::writeXml ({}, xml);
    StateDocumentContainers::writeZippedXml ({}, zippedXml, juce::Time::getCurrentTime());

    // JUCE's stream form of an invalid tree is three zero bytes, while both XML forms write
    // nothing at all.
    EXPECT_EQ (binary, juce::MemoryBlock ("\0\0\0", 3));
    EXPECT_EQ (xml.getSize(), 0u);
    EXPECT_EQ (zippedXml.getSize(), 0u);
}

TEST (DocumentMarkers, MarkerNeedsItsNulTerminator)
{
    // Bytes after the NUL are allowed.
    EXPECT_TRUE (DocumentMarkers::startsWith ("#zip#\0x", 7, "#zip#"));
    EXPECT_TRUE (DocumentMarkers::startsWith ("#zip#\0", 6, "#zip#"));
    // The given length must take in the NUL for the marker to match.
    EXPECT_FALSE (DocumentMarkers::startsWith ("#zip#", 5, "#zip#"));
    EXPECT_FALSE (DocumentMarkers::startsWith ("#zip#x\0", 7, "#zip#"));
    // A different marker that begins with "#zip" does not match.
    EXPECT_FALSE (DocumentMarkers::startsWith ("#zipFile#\0", 10, "#zip#"));
    // A null pointer is refused even with a nonzero length.
    EXPECT_FALSE (DocumentMarkers::startsWith (nullptr, 10, "#zip#"));
}

juce::MemoryBlock deflateZlib (const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream out;
    {
        // Level 9; the inner scope destroys the compressor so it finishes the stream before the
        // bytes are taken.
        juce::GZIPCompressorOutputStream zipped (out, 9, 0);
        zipped.write (data.getData(), data.getSize());
    }
    return out.getMemoryBlock();
}

TEST (BoundedInflate, StopsAtTheBoundInsteadOfInflatingABomb)
{
    juce::MemoryBlock zeros (1 << 20, true);
    const auto bomb = deflateZlib (zeros);
    // One MiB of zeros compresses below 4 KiB, the shape of a decompression bomb.
    ASSERT_LT (bomb.getSize(), 4096u);

    juce::MemoryBlock out;
    // A limit equal to the inflated size is allowed.
    EXPECT_TRUE (inflateZlibBounded (bomb.getData(), bomb.getSize(), zeros.getSize(), out).wasOk());
    EXPECT_EQ (out, zeros);

    // One byte less fails, and the output block is emptied even though it held the earlier 1 MiB
    // result.
    const auto tooLarge = inflateZlibBounded (bomb.getData(), bomb.getSize(), zeros.getSize() - 1, out);
    EXPECT_TRUE (tooLarge.failed());
    EXPECT_EQ (out.getSize(), 0u);
}

TEST (BoundedInflate, DamagedStreamsGiveWhatInflatedBeforeTheDamage)
{
    const auto text = juce::MemoryBlock ("some document text", 18);
    const auto stream = deflateZlib (text);

    juce::MemoryBlock out;
    // Input that is not a zlib stream succeeds with no output rather than failing.
    EXPECT_TRUE (inflateZlibBounded ("garbage!", 8, 1024, out).wasOk());
    EXPECT_EQ (out.getSize(), 0u);

    // Every truncated prefix, from zero bytes up, succeeds and gives a prefix of the original
    // text.
    for (size_t length = 0; length < stream.getSize(); ++length)
    {
        ASSERT_TRUE (inflateZlibBounded (stream.getData(), length, 1024, out).wasOk());
        ASSERT_LE (out.getSize(), text.getSize());
        EXPECT_EQ (out.toString(), juce::String (static_cast<const char*> (text.getData()), out.getSize()));
    }
}

juce::MemoryBlock archiveWith (const juce::String& entryName, const juce::MemoryBlock& content, int level)
{
    juce::MemoryOutputStream out;
    // Writes an archive with one entry of the given name and compression level.
    writeZipWithSingleEntry (out, entryName, content, level, juce::Time::getCurrentTime());
    return out.getMemoryBlock();
}

TEST (ZipArchiveEntry, FindsTheEntryIgnoringCaseAndBoundsItsContent)
{
    const juce::MemoryBlock content ("payload", 7);

    for (int level : { 0, 9 })
    {
        const auto upper = archiveWith ("DATA", content, level);
        // An entry named "DATA" is found when asking for "data".
        const auto found = readZipEntry (upper.getData(), upper.getSize(), "data", 1024);
        EXPECT_TRUE (found.found);
        EXPECT_TRUE (found.status.wasOk());
        EXPECT_EQ (found.content, content);

        // A bound of 6 against 7 content bytes still finds the entry but fails its status.
        const auto bounded = readZipEntry (upper.getData(), upper.getSize(), "data", 6);
        EXPECT_TRUE (bounded.found);
        EXPECT_TRUE (bounded.status.failed());
    }

    const auto other = archiveWith ("notes", content, 9);
    // Another entry name, bytes that are not an archive, and a null pointer all report not found.
    EXPECT_FALSE (readZipEntry (other.getData(), other.getSize(), "data", 1024).found);
    EXPECT_FALSE (readZipEntry ("not an archive", 14, "data", 1024).found);
    EXPECT_FALSE (readZipEntry (nullptr, 0, "data", 1024).found);
}

} // namespace
} // namespace lullspan::StateDocumentContainersTest
