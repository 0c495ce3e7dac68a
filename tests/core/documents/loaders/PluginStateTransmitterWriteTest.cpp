/*
 * Writes the test state in all four container formats and checks what comes out. Each format must
 * load back with every stored member intact and every float bit-exact. The tests also check each
 * container's leading marker and inner form, the root properties and metadata children, and that
 * write appends to the caller's block. treeOf unwraps a document by hand instead of using the
 * loader, so the structural checks do not depend on the reading path.
 */
#include "core/documents/support/TransmitterFixture.h"

#include "core/documents/containers/BoundedInflate.h"
#include "core/documents/containers/ValueTreeStreamReader.h"
#include "core/documents/containers/ZipArchiveEntry.h"

namespace lullspan::test::PluginStateTransmitterWriteTest
{
namespace
{

using Format = PluginStateTransmitter::Format;

// Pairs a format with a readable name used in assertion messages.
struct ContainerCase
{
    Format format;
    const char* name;
};

// Lists each format once, so the loops cover all four containers.
const ContainerCase containers[] = {
    { Format::Binary, "Binary" },
    { Format::ZippedBinary, "ZippedBinary" },
    { Format::Xml, "Xml" },
    { Format::ZippedXml, "ZippedXml" },
};

/** The tree inside a written document of any container. */
juce::ValueTree treeOf (const juce::MemoryBlock& document, Format format)
{
    const auto* bytes = static_cast<const char*> (document.getData());
    juce::MemoryBlock inner;
    juce::ValueTree tree;

    // Each case strips its container's marker by a fixed offset that matches the bytes checked in
    // ContainersHaveTheirMarkersAndInnerForms, then decodes what remains.
    switch (format)
    {
        case Format::Binary:
            ValueTreeStreamReader().read (bytes, document.getSize(), tree);
            break;
        case Format::ZippedBinary:
            // Skips the 6-byte "#zip#\0" marker and passes 1 << 20 (1048576 bytes) as the size
            // bound for the inflated tree.
            inflateZlibBounded (bytes + 6, document.getSize() - 6, 1 << 20, inner);
            ValueTreeStreamReader().read (inner.getData(), inner.getSize(), tree);
            break;
        case Format::Xml:
            tree = juce::ValueTree::fromXml (document.toString());
            break;
        case Format::ZippedXml:
            // Skips the 10-byte "#zipFile#\0" marker; the XML sits in the archive entry named
            // "data".
            tree = juce::ValueTree::fromXml (readZipEntry (bytes + 10, document.getSize() - 10, "data", 1 << 20).content.toString());
            break;
    }

    return tree;
}

using PluginStateTransmitterWrite = TransmitterFixture;

TEST_F (PluginStateTransmitterWrite, EveryContainerRoundTripsEveryStoredMember)
{
    auto values = newState();
    changeAll (*values);

    for (const auto& c : containers)
    {
        // The third argument becomes the program name that is checked after loading.
        const auto document = write (c.format, *values, "Round trip");
        const auto result = load (document);

        ASSERT_TRUE (result.ok) << c.name << ": " << result.errors.joinIntoString (" | ");
        EXPECT_TRUE (result.errors.isEmpty()) << c.name << ": " << result.errors.joinIntoString (" | ");
        const auto& loaded = as (result);
        EXPECT_EQ (loaded.enabled.getValue(), false) << c.name;
        EXPECT_EQ (loaded.level.getValue(), 0.8125f) << c.name;
        EXPECT_EQ (loaded.colour.getValue(), Colour::blue) << c.name;
        // Volume carries the transient flag in the descriptor, so the loaded state is expected to
        // hold its default of 1.0.
        EXPECT_EQ (loaded.volume.getValue(), 1.0f) << c.name << ": transient members are not stored";
        EXPECT_EQ (loaded.metaData.programName.getValue(), "Round trip") << c.name;
        EXPECT_EQ (loaded.metaData.version.getValue(), "1") << c.name;
        EXPECT_EQ (loaded.metaData.requester.getValue(), LoadingRequester::PresetManager) << c.name;
    }
}

TEST_F (PluginStateTransmitterWrite, FloatsSurviveEveryContainerBitForBit)
{
    auto values = newState();

    // 1/3 and 0.643 have no exact decimal form, 1e-7 is tiny, and nextafter gives the largest
    // float below 1. EXPECT_EQ compares exactly, so any rounding in the XML text would fail here.
    for (float level : { 0.1f, 1.0f / 3.0f, 0.643f, 1.0e-7f, std::nextafter (1.0f, 0.0f) })
    {
        values->level.setValue (level);

        for (const auto& c : containers)
        {
            const auto result = load (write (c.format, *values));
            ASSERT_TRUE (result.ok) << c.name;
            EXPECT_EQ (as (result).level.getValue(), level) << c.name;
        }
    }
}

TEST_F (PluginStateTransmitterWrite, ContainersHaveTheirMarkersAndInnerForms)
{
    const auto state = newState();
    const auto binary = write (Format::Binary, *state);
    const auto zipped = write (Format::ZippedBinary, *state);
    const auto xml = write (Format::Xml, *state);
    const auto zippedXml = write (Format::ZippedXml, *state);

    // A binary tree begins with its type name and a NUL byte.
    EXPECT_EQ (std::memcmp (binary.getData(), "TestState\0", 10), 0);

    EXPECT_EQ (std::memcmp (zipped.getData(), "#zip#\0", 6), 0);
    juce::MemoryBlock inflated;
    ASSERT_TRUE (inflateZlibBounded (static_cast<const char*> (zipped.getData()) + 6, zipped.getSize() - 6, 1 << 20, inflated).wasOk());
    EXPECT_EQ (std::memcmp (inflated.getData(), "TestState\0", 10), 0);

    // The XML form has a UTF-8 declaration, CRLF line endings and the version attribute on the
    // root element.
    EXPECT_TRUE (xml.toString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TestState version=\"1\""));
    EXPECT_TRUE (xml.toString().endsWith ("</TestState>\r\n"));

    EXPECT_EQ (std::memcmp (zippedXml.getData(), "#zipFile#\0", 10), 0);
    juce::MemoryInputStream archiveBytes (static_cast<const char*> (zippedXml.getData()) + 10, zippedXml.getSize() - 10, false);
    juce::ZipFile archive (archiveBytes);
    ASSERT_EQ (archive.getNumEntries(), 1);
    EXPECT_EQ (archive.getEntry (0)->filename, "data");
    // The zipped XML must hold the same tree as the plain XML document.
    EXPECT_TRUE (treeOf (zippedXml, Format::ZippedXml).isEquivalentTo (treeOf (xml, Format::Xml)));
}

TEST_F (PluginStateTransmitterWrite, TheDocumentTreeCarriesVersionMetadataAndRootProperties)
{
    juce::MemoryBlock block;
    PluginStateTransmitter::WriteRequest request (block, newState());
    request.format = Format::Binary;
    // The save time comes back as the int64 "timestamp" property and the tag as "ProgramTag".
    request.saveTime = 1700000000123;
    request.programTag = "tag";
    transmitter->write (request);
    const auto tree = treeOf (block, Format::Binary);

    EXPECT_EQ (tree.getType().toString(), "TestState");
    EXPECT_EQ (tree["version"].toString(), "1");
    // The request names no program, so "Init" here comes from the state, not from the request.
    EXPECT_EQ (tree["ProgramName"].toString(), "Init");
    EXPECT_EQ (tree["ProgramTag"].toString(), "tag");
    EXPECT_EQ ((juce::int64) tree["timestamp"], 1700000000123);

    const auto meta = tree.getChildWithProperty ("id", "metaData");
    // The metadata node holds exactly the version, product name and product version; the program
    // name appears only as a root property.
    ASSERT_EQ (meta.getNumChildren(), 3);
    EXPECT_EQ (meta.getChildWithProperty ("id", "version")["value"].toString(), "1");
    EXPECT_EQ (meta.getChildWithProperty ("id", "productName")["value"].toString(), "Lullspan");
    EXPECT_EQ (meta.getChildWithProperty ("id", "productVersion")["value"].toString(), "1.1.12");

    const char* ids[] = { "metaData", "enabled", "level", "colour" };
    // Children follow descriptor order, with the inherited metaData first; volume is absent
    // because it is transient.
    ASSERT_EQ (tree.getNumChildren(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (tree.getChild (i)["id"].toString(), ids[i]);

    // Without a tag, a save time or a program name in the request.
    juce::MemoryBlock plain;
    PluginStateTransmitter::WriteRequest plainRequest (plain, newState());
    plainRequest.format = Format::Binary;
    transmitter->write (plainRequest);
    const auto plainTree = treeOf (plain, Format::Binary);
    // Without a tag or save time the properties are left out entirely, but ProgramName is still
    // written.
    EXPECT_FALSE (plainTree.hasProperty ("ProgramTag"));
    EXPECT_FALSE (plainTree.hasProperty ("timestamp"));
    EXPECT_TRUE (plainTree.hasProperty ("ProgramName"));
}

TEST_F (PluginStateTransmitterWrite, WritesTheRunningStateAndAppendsToTheBlock)
{
    changeAll (running());
    running().metaData.programName.setValue ("Running");

    // The block starts with 6 bytes, to show that write appends after existing data instead of
    // replacing it.
    juce::MemoryBlock block ("prefix", 6);
    PluginStateTransmitter::WriteRequest request (block, newState());
    transmitter->write (request);

    EXPECT_EQ (juce::String ((const char*) block.getData(), 6), "prefix");
    // The request sets no format, and the zip marker after the prefix shows ZippedBinary is used.
    EXPECT_EQ (std::memcmp (static_cast<const char*> (block.getData()) + 6, "#zip#\0", 6), 0);

    const auto result = load (static_cast<const char*> (block.getData()) + 6, block.getSize() - 6);
    ASSERT_TRUE (result.ok);
    // These values come from running(), not from the fresh default state handed to the request.
    EXPECT_EQ (as (result).level.getValue(), 0.8125f);
    EXPECT_EQ (as (result).metaData.programName.getValue(), "Running");
}

} // namespace
} // namespace lullspan::test::PluginStateTransmitterWriteTest
