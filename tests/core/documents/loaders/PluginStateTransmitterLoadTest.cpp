#include "core/documents/support/TransmitterFixture.h"

#include "core/documents/containers/ZipArchiveEntry.h"
#include "texts/Texts.h"

namespace lullspan::test
{
namespace
{

using Format = PluginStateTransmitter::Format;

juce::MemoryBlock zipped (const juce::MemoryBlock& inner)
{
    juce::MemoryOutputStream out;
    out.write ("#zip#", 6);
    {
        juce::GZIPCompressorOutputStream zlib (out, 9, 0);
        zlib.write (inner.getData(), inner.getSize());
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock archived (const juce::String& entryName, const juce::MemoryBlock& inner)
{
    juce::MemoryOutputStream out;
    out.write ("#zipFile#", 10);
    writeZipWithSingleEntry (out, entryName, inner, 9, juce::Time::getCurrentTime());
    return out.getMemoryBlock();
}

juce::MemoryBlock textBlock (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

const Texts& texts()
{
    return Texts::instance();
}

using PluginStateTransmitterLoad = TransmitterFixture;

TEST_F (PluginStateTransmitterLoad, AnEmptyChunkLoadsTheDefaultState)
{
    const char byte = 'x';

    for (const void* data : { static_cast<const void*> (nullptr), static_cast<const void*> (&byte) })
    {
        const auto result = load (data, 0, LoadingRequester::PresetManager, "Named");
        ASSERT_TRUE (result.ok);
        EXPECT_TRUE (result.errors.isEmpty());
        EXPECT_EQ (result.message, texts().loadPresetSuccess.getText());
        EXPECT_TRUE (result.message.isNotEmpty());
        EXPECT_EQ (as (result).level.getValue(), 0.25f);
        EXPECT_EQ (as (result).metaData.programName.getValue(), "Named");
        EXPECT_NE (result.environment, nullptr);
    }
}

TEST_F (PluginStateTransmitterLoad, ChunksNoLoaderTakesAreReported)
{
    const juce::String shortXml = "<?xml version=\"1.0\"?><TestState version=\"1\"/>";

    for (const auto& chunk : { juce::MemoryBlock ("#zip#", 5), textBlock (shortXml), juce::MemoryBlock ("\x05\x00\x00\x00", 4) })
    {
        const auto result = load (chunk);
        EXPECT_FALSE (result.ok);
        EXPECT_EQ (result.errors, juce::StringArray ({ "No matching Loader found." }));
        EXPECT_TRUE (result.message.isEmpty()) << "not a version problem: " << result.message;
    }
}

TEST_F (PluginStateTransmitterLoad, ContainersNestAndTheInnerChunkTakesAnyLoader)
{
    auto values = newState();
    changeAll (*values);
    const auto xml = write (Format::Xml, *values);

    const auto zippedXml = load (zipped (xml));
    ASSERT_TRUE (zippedXml.ok) << zippedXml.errors.joinIntoString (" | ");
    EXPECT_EQ (as (zippedXml).level.getValue(), 0.8125f);

    const auto upperCaseEntry = load (archived ("DATA", write (Format::ZippedBinary, *values)));
    ASSERT_TRUE (upperCaseEntry.ok) << upperCaseEntry.errors.joinIntoString (" | ");
    EXPECT_EQ (as (upperCaseEntry).colour.getValue(), Colour::blue);

    const auto emptyEntry = load (archived ("data", {}));
    ASSERT_TRUE (emptyEntry.ok);
    EXPECT_EQ (as (emptyEntry).level.getValue(), 0.25f);

    const auto noEntry = load (archived ("notes", xml));
    EXPECT_FALSE (noEntry.ok);
    EXPECT_FALSE (noEntry.errors.isEmpty());

    const auto notInflating = load (juce::MemoryBlock ("#zip#\0garbage", 13));
    EXPECT_FALSE (notInflating.ok);
    EXPECT_EQ (notInflating.errors[0], texts().errorPresetFailedToLoadBinaryData.getText());
}

TEST_F (PluginStateTransmitterLoad, XmlWithALongProgramNameLoadsBack)
{
    const auto name = juce::String::repeatedString ("Very long name & <more> ", 40);
    const auto result = load (write (Format::Xml, *newState(), name));

    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (as (result).metaData.programName.getValue(), name);
}

TEST_F (PluginStateTransmitterLoad, ADocumentOfAnotherVersionFailsWithTheVersionMessage)
{
    auto tree = juce::ValueTree::fromXml (write (Format::Xml, *newState()).toString());
    tree.getChildWithProperty ("id", "metaData").getChildWithProperty ("id", "version").setProperty ("value", "2", nullptr);
    tree.getChildWithProperty ("id", "metaData").getChildWithProperty ("id", "productVersion").setProperty ("value", "9.0", nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);

    const struct
    {
        LoadingRequester requester;
        const TextEntry& message;
    } cases[] = {
        { LoadingRequester::PresetManager, texts().loadPresetFailedNewerVersion },
        { LoadingRequester::Daw, texts().loadPresetFailedNewerVersion },
        { LoadingRequester::Default, texts().errorPresetFailedToLoadDefault },
    };

    for (const auto& c : cases)
    {
        const auto result = load (out.getMemoryBlock(), c.requester);
        EXPECT_FALSE (result.ok);
        EXPECT_TRUE (result.unsupportedVersion);
        EXPECT_EQ (result.errors, juce::StringArray ({ "Document was created with Lullspan 9.0." }));
        EXPECT_EQ (result.message, c.message.getText());
        EXPECT_TRUE (result.message.isNotEmpty());
    }
}

TEST_F (PluginStateTransmitterLoad, DocumentsWithoutAUsableVersionFailInsteadOfResettingEverything)
{
    const auto document = juce::ValueTree::fromXml (write (Format::Xml, *newState()).toString());

    const struct
    {
        const char* name;
        std::function<void (juce::ValueTree&)> damage;
    } cases[] = {
        { "no metadata version", [] (juce::ValueTree& t) { t.getChildWithProperty ("id", "metaData").removeChild (0, nullptr); } },
        { "empty metadata version", [] (juce::ValueTree& t) { t.getChildWithProperty ("id", "metaData").getChild (0).setProperty ("value", "", nullptr); } },
        { "no root version", [] (juce::ValueTree& t) { t.removeProperty ("version", nullptr); } },
        { "root version of records", [] (juce::ValueTree& t) { t.setProperty ("version", "Legacy", nullptr); } },
        { "unknown root version", [] (juce::ValueTree& t) { t.setProperty ("version", "7", nullptr); } },
    };

    for (const auto& c : cases)
    {
        auto tree = document.createCopy();
        c.damage (tree);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);

        const auto result = load (out.getMemoryBlock());
        EXPECT_FALSE (result.ok) << c.name;
        EXPECT_EQ (result.errors, juce::StringArray ({ "Document version not found." })) << c.name;
        EXPECT_FALSE (result.unsupportedVersion) << c.name;
        EXPECT_TRUE (result.message.isEmpty()) << c.name;
    }
}

TEST_F (PluginStateTransmitterLoad, TheRequestsProgramNameWinsOverTheDocuments)
{
    const auto document = write (Format::ZippedBinary, *newState(), "From document");

    EXPECT_EQ (as (load (document.getData(), document.getSize(), LoadingRequester::PresetManager, "From request"))
                   .metaData.programName.getValue(),
               "From request");
    EXPECT_EQ (as (load (document)).metaData.programName.getValue(), "From document");
}

TEST_F (PluginStateTransmitterLoad, DecodingProblemsAreReportedOnASuccessfulLoad)
{
    auto tree = juce::ValueTree::fromXml (write (Format::Xml, *newState()).toString());
    tree.removeChild (tree.getChildWithProperty ("id", "level"), nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);

    const auto result = load (out.getMemoryBlock());
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (result.errors, juce::StringArray ({ "TestState expects field level" }));
    EXPECT_EQ (result.message, texts().loadPresetSuccess.getText());
}

} // namespace
} // namespace lullspan::test
