#include "core/documents/support/TransmitterFixture.h"

#include "core/documents/containers/ZipArchiveEntry.h"
#include "texts/Texts.h"

#include <functional>
#include <limits>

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

// A document the decoder complains about is damaged: whatever container it
// came in, it is refused whole with the decoder's lines, so reporting the
// result changes nothing of the running state. The same document undamaged
// loads, which shows the damage is what refuses it.
TEST_F (PluginStateTransmitterLoad, ADocumentTheDecoderComplainsAboutIsRefusedWhole)
{
    auto values = newState();
    changeAll (*values);
    const auto document = juce::ValueTree::fromXml (write (Format::Xml, *values).toString());

    const struct
    {
        const char* name;
        std::function<void (juce::ValueTree&)> damage;
        juce::StringArray errors;
    } damages[] = {
        { "member missing", [] (juce::ValueTree& t) { t.removeChild (t.getChildWithProperty ("id", "level"), nullptr); },
          { "TestState expects field level" } },
        { "member of another type", [] (juce::ValueTree& t) { auto node = t.getChildWithProperty ("id", "colour");
                                                               juce::ValueTree replacement ("string");
                                                               replacement.copyPropertiesFrom (node, nullptr);
                                                               t.removeChild (node, nullptr);
                                                               t.appendChild (replacement, nullptr); },
          { "Element int expected, but found string" } },
        { "value not a number", [] (juce::ValueTree& t)
          { t.getChildWithProperty ("id", "level").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr); },
          { "Element float holds no finite number" } },
        { "value infinite", [] (juce::ValueTree& t)
          { t.getChildWithProperty ("id", "level").setProperty ("value", -std::numeric_limits<double>::infinity(), nullptr); },
          { "Element float holds no finite number" } },
    };

    const auto streamOf = [] (const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    };
    const struct
    {
        const char* name;
        std::function<juce::MemoryBlock (const juce::ValueTree&)> wrap;
        bool carriesNonFinite; // XML writes a NaN as text that reads back as a number
    } containers[] = {
        { "tree stream", streamOf, true },
        { "#zip#", [&] (const juce::ValueTree& t) { return zipped (streamOf (t)); }, true },
        { "#zipFile#", [&] (const juce::ValueTree& t) { return archived ("data", streamOf (t)); }, true },
        { "XML", [] (const juce::ValueTree& t) { return textBlock (t.toXmlString()); }, false },
    };

    // The running state differs from the document in every member.
    running().enabled.setValue (true);
    running().level.setValue (0.375f);
    running().colour.setValue (Colour::red);
    const auto enabledBefore = running().enabled.getValue();
    const auto levelBefore = running().level.getValue();
    const auto colourBefore = running().colour.getValue();

    for (const auto& container : containers)
    {
        SCOPED_TRACE (container.name);

        const auto good = load (container.wrap (document));
        ASSERT_TRUE (good.ok);
        EXPECT_EQ (as (good).level.getValue(), 0.8125f);

        for (const auto& d : damages)
        {
            SCOPED_TRACE (d.name);
            auto tree = document.createCopy();
            d.damage (tree);
            const auto chunk = container.wrap (tree);

            for (const auto requester : { LoadingRequester::PresetManager, LoadingRequester::Default })
            {
                auto result = load (chunk.getData(), chunk.getSize(), requester);

                if (! container.carriesNonFinite && juce::String (d.name).startsWith ("value"))
                {
                    // Nothing to refuse when the text reads as a number; if it
                    // is refused, it is for the same reason.
                    if (! result.ok)
                        EXPECT_EQ (result.errors, d.errors);
                    continue;
                }

                EXPECT_FALSE (result.ok);
                EXPECT_EQ (result.errors, d.errors);
                EXPECT_EQ (result.state, nullptr);
                EXPECT_EQ (result.message, requester == LoadingRequester::Default
                                               ? texts().errorPresetFailedToLoadDefault.getText()
                                               : juce::String());

                EXPECT_FALSE (transmitter->reportResult (result));
                EXPECT_EQ (running().enabled.getValue(), enabledBefore);
                EXPECT_EQ (running().level.getValue(), levelBefore);
                EXPECT_EQ (running().colour.getValue(), colourBefore);
            }
        }
    }
}

} // namespace
} // namespace lullspan::test
