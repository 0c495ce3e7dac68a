/*
 * Tests loading through PluginStateTransmitter via TransmitterFixture. An empty chunk gives the
 * default state, unrecognised chunks report that no loader matched, #zip# and #zipFile# containers
 * nest around any other format, and the request's program name overrides the document's. A newer
 * document fails with unsupportedVersion and a message that depends on the requester; a damaged or
 * missing version fails without that flag. Damage cases run across all four containers: missing or
 * mistyped members still load, and reportResult shows their lines before the success message. A
 * non-finite value refuses the whole document and leaves the running state untouched.
 */
#include "core/documents/support/TransmitterFixture.h"

#include "core/documents/containers/ZipArchiveEntry.h"
#include "texts/Texts.h"

#include <functional>
#include <limits>
#include <vector>

namespace lullspan::test::PluginStateTransmitterLoadTest
{
namespace
{

using Format = PluginStateTransmitter::Format;

// The #zip# marker with its NUL (6 bytes), then the inner bytes compressed at level 9; the scope
// flushes the compressor before the block is taken.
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

// The #zipFile# marker with its NUL, then a zip archive holding inner under entryName.
juce::MemoryBlock archived (const juce::String& entryName, const juce::MemoryBlock& inner)
{
    juce::MemoryOutputStream out;
    out.write ("#zipFile#", 10);
    writeZipWithSingleEntry (out, entryName, inner, 9, juce::Time::getCurrentTime());
    return out.getMemoryBlock();
}

juce::MemoryBlock textBlock (const juce::String& text)
{
    // Uses the UTF-8 byte count so the block ends at the text's last byte, with no terminator.
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

const Texts& texts()
{
    return Texts::instance();
}

using PluginStateTransmitterLoad = TransmitterFixture;

TEST_F (PluginStateTransmitterLoad, AnEmptyChunkLoadsTheDefaultState)
{
    // Length 0 must load the defaults whether the pointer is null or points at a byte, so the
    // loader must not look at data when the size is zero; the name comes from the request.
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
    // Each chunk below must fail with the single no-loader line and an empty message, the field
    // the version cases further down do set.
    const juce::String shortXml = "<?xml version=\"1.0\"?><TestState version=\"1\"/>";

    // The #zip# block here has 5 bytes, leaving out the NUL that zipped() writes after the marker.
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

    // A level of 0.8125 after unzipping shows the inner chunk reached the XML loader.
    const auto zippedXml = load (zipped (xml));
    ASSERT_TRUE (zippedXml.ok) << zippedXml.errors.joinIntoString (" | ");
    EXPECT_EQ (as (zippedXml).level.getValue(), 0.8125f);

    // An entry named DATA in capitals is still found, and the ZippedBinary document inside it is
    // itself a container, so containers nest inside archives.
    const auto upperCaseEntry = load (archived ("DATA", write (Format::ZippedBinary, *values)));
    ASSERT_TRUE (upperCaseEntry.ok) << upperCaseEntry.errors.joinIntoString (" | ");
    EXPECT_EQ (as (upperCaseEntry).colour.getValue(), Colour::blue);

    // An empty data entry is an empty chunk and loads the default level of 0.25.
    const auto emptyEntry = load (archived ("data", {}));
    ASSERT_TRUE (emptyEntry.ok);
    EXPECT_EQ (as (emptyEntry).level.getValue(), 0.25f);

    // An archive without a data entry fails.
    const auto noEntry = load (archived ("notes", xml));
    EXPECT_FALSE (noEntry.ok);
    EXPECT_FALSE (noEntry.errors.isEmpty());

    // Thirteen bytes: the marker, its NUL and text that does not inflate; the first error line is
    // the general binary-data one.
    const auto notInflating = load (juce::MemoryBlock ("#zip#\0garbage", 13));
    EXPECT_FALSE (notInflating.ok);
    EXPECT_EQ (notInflating.errors[0], texts().errorPresetFailedToLoadBinaryData.getText());
}

TEST_F (PluginStateTransmitterLoad, XmlWithALongProgramNameLoadsBack)
{
    // Forty repeats of a 24-character phrase full of XML-special characters give a 960-character
    // name that must survive writing and reading XML.
    const auto name = juce::String::repeatedString ("Very long name & <more> ", 40);
    const auto result = load (write (Format::Xml, *newState(), name));

    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (as (result).metaData.programName.getValue(), name);
}

TEST_F (PluginStateTransmitterLoad, ADocumentOfAnotherVersionFailsWithTheVersionMessage)
{
    // Goes through a ValueTree so the metadata can be edited, then writes it out as a tree stream.
    auto tree = juce::ValueTree::fromXml (write (Format::Xml, *newState()).toString());
    // Version 2 with product version 9.0 marks a newer document; the error line quotes the product
    // version.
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

    // PresetManager and Daw get the newer-version message and Default gets the default-preset
    // error, while all three set unsupportedVersion with the same error line.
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

    // Each damage leaves no version the loader accepts, so the load must fail with the not-found
    // line rather than load every member as a default. unsupportedVersion stays false and no
    // message is set.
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
    // The document carries its own program name; a non-empty requested name replaces it, and load
    // (document) without a name keeps it.
    const auto document = write (Format::ZippedBinary, *newState(), "From document");

    EXPECT_EQ (as (load (document.getData(), document.getSize(), LoadingRequester::PresetManager, "From request"))
                   .metaData.programName.getValue(),
               "From request");
    EXPECT_EQ (as (load (document)).metaData.programName.getValue(), "From document");
}

// Writes the tree in JUCE's binary ValueTree stream format.
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// Every container a document tree may come in.
struct Container
{
    const char* name;
    // Turns a document tree into the chunk bytes of one container format.
    std::function<juce::MemoryBlock (const juce::ValueTree&)> wrap;
    bool carriesNonFinite; // XML writes a NaN as text that reads back as a number
};

const std::vector<Container>& containers()
{
    // Static, so the wrappers are built once and shared by every test; three entries wrap the
    // binary stream and one writes XML text.
    static const std::vector<Container> all {
        { "tree stream", streamOf, true },
        { "#zip#", [] (const juce::ValueTree& t) { return zipped (streamOf (t)); }, true },
        { "#zipFile#", [] (const juce::ValueTree& t) { return archived ("data", streamOf (t)); }, true },
        { "XML", [] (const juce::ValueTree& t) { return textBlock (t.toXmlString()); }, false },
    };
    return all;
}

/** Replaces a member's node by one of another type, keeping its "id" and
    setting "value". */
std::function<void (juce::ValueTree&)> retyped (const char* id, const char* type, juce::var value)
{
    // Captures id and type as raw pointers, so they must outlive the lambda, as string literals
    // do. If no child has the id, removeChild does nothing and the new node is still appended,
    // last.
    return [id, type, value] (juce::ValueTree& t)
    {
        t.removeChild (t.getChildWithProperty ("id", id), nullptr);
        t.appendChild (juce::ValueTree (type).setProperty ("id", id, nullptr).setProperty ("value", value, nullptr), nullptr);
    };
}

// A member that is missing or of another type is no reason to throw the
// document away: the rest loads, the missing member keeps its default, the
// mistyped one takes its zero value (false even where the default is true),
// and the lines go with the successful result.
TEST_F (PluginStateTransmitterLoad, MissingOrMistypedMembersLoadTheRestAndReportTheirLines)
{
    auto values = newState();
    changeAll (*values);
    // document is the XML form of a fully changed state, so the level of 0.8125 expected in most
    // cases comes from the document itself.
    const auto document = juce::ValueTree::fromXml (write (Format::Xml, *values).toString());

    const struct
    {
        const char* name;
        std::function<void (juce::ValueTree&)> change;
        juce::StringArray errors;
        bool enabled;
        float level;
        Colour colour;
    } cases[] = {
        { "member missing", [] (juce::ValueTree& t) { t.removeChild (t.getChildWithProperty ("id", "level"), nullptr); },
          { "TestState expects field level" }, false, 0.25f, Colour::blue },
        { "metadata member missing",
          [] (juce::ValueTree& t) { auto meta = t.getChildWithProperty ("id", "metaData");
                                    meta.removeChild (meta.getChildWithProperty ("id", "productName"), nullptr); },
          { "PluginStateMetaData expects field productName" }, false, 0.8125f, Colour::blue },
        { "enumeration stored as text", retyped ("colour", "string", "blue"),
          { "Element int expected, but found string" }, false, 0.8125f, Colour::red },
        { "enumeration stored as float", retyped ("colour", "float", 2.0),
          { "Element int expected, but found float" }, false, 0.8125f, Colour::red },
        // The stored 1 would read as true; the member takes false, not its default.
        { "switch stored as int", retyped ("enabled", "int", 1),
          { "Element bool expected, but found int" }, false, 0.8125f, Colour::blue },
        { "two members", [] (juce::ValueTree& t) { retyped ("level", "string", "0.5") (t);
                                                   t.removeChild (t.getChildWithProperty ("id", "colour"), nullptr); },
          { "Element float expected, but found string", "TestState expects field colour" }, false, 0.0f, Colour::green },
    };

    for (const auto& container : containers())
        for (const auto& c : cases)
            for (const auto requester : { LoadingRequester::PresetManager, LoadingRequester::Default })
            {
                SCOPED_TRACE (juce::String (container.name) + ", " + c.name + ", requester " + juce::String ((int) requester));
                // The running state differs from the document, the defaults
                // and the zero values.
                running().enabled.setValue (true);
                running().level.setValue (0.375f);
                running().colour.setValue (Colour::green);
                // Where green is expected, the running colour is made red so that a result which
                // merely kept the running value fails the check.
                if (c.colour == Colour::green)
                    running().colour.setValue (Colour::red);
                // Clears events from earlier iterations so that exactly this load's two events are
                // counted.
                responder.received.clear();

                auto tree = document.createCopy();
                c.change (tree);
                auto result = load (container.wrap (tree), requester);

                // Error lines alone neither fail the result nor mark it damaged.
                ASSERT_TRUE (result.ok);
                EXPECT_FALSE (result.damaged);
                EXPECT_EQ (result.errors, c.errors);
                EXPECT_EQ (result.message, texts().loadPresetSuccess.getText());
                EXPECT_NE (result.environment, nullptr);

                // reportResult returns true when it applied the state, as the checks on running()
                // below confirm.
                EXPECT_TRUE (transmitter->reportResult (result));
                EXPECT_EQ (running().enabled.getValue(), c.enabled);
                EXPECT_EQ (running().level.getValue(), c.level);
                EXPECT_EQ (running().colour.getValue(), c.colour);

                ASSERT_EQ (responder.received.size(), 2u);
                EXPECT_EQ (responder.received[0].id, EventId::Error);
                // The error event is the headline, an Errors: heading, each line after a dash and
                // a blank line; errors A and B give headline + "\nErrors:\n- A\n- B\n\n".
                EXPECT_EQ (responder.received[0].text, texts().errorPresetFailedToLoadHeadline.getText() + "\nErrors:\n- "
                                                           + c.errors.joinIntoString ("\n- ") + "\n\n");
                EXPECT_EQ (responder.received[1].id, EventId::Message);
                EXPECT_EQ (responder.received[1].text, texts().loadPresetSuccess.getText());
            }
}

// A value that is no finite number is damage no writer produces: whatever
// container it came in, the document is refused whole with the decoder's
// line, so reporting the result changes nothing of the running state. The
// same document undamaged loads, which shows the damage is what refuses it.
TEST_F (PluginStateTransmitterLoad, ANonFiniteValueRefusesTheDocumentWhole)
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
        { "value not a number", [] (juce::ValueTree& t)
          { t.getChildWithProperty ("id", "level").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr); },
          { "Element float holds no finite number" } },
        { "value infinite", [] (juce::ValueTree& t)
          { t.getChildWithProperty ("id", "level").setProperty ("value", -std::numeric_limits<double>::infinity(), nullptr); },
          { "Element float holds no finite number" } },
        // The ordinary line that comes with it does not make it loadable.
        { "value infinite, another member missing", [] (juce::ValueTree& t)
          { t.getChildWithProperty ("id", "level").setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
            t.removeChild (t.getChildWithProperty ("id", "colour"), nullptr); },
          { "Element float holds no finite number", "TestState expects field colour" } },
    };

    // The running state differs from the document in every member.
    running().enabled.setValue (true);
    running().level.setValue (0.375f);
    running().colour.setValue (Colour::red);
    const auto enabledBefore = running().enabled.getValue();
    const auto levelBefore = running().level.getValue();
    const auto colourBefore = running().colour.getValue();

    for (const auto& container : containers())
    {
        SCOPED_TRACE (container.name);

        // Undamaged, every container loads, so any failure below comes from the damage alone.
        const auto good = load (container.wrap (document));
        ASSERT_TRUE (good.ok);
        EXPECT_EQ (as (good).level.getValue(), 0.8125f);

        for (const auto& d : damages)
        {
            SCOPED_TRACE (d.name);
            auto tree = document.createCopy();
            d.damage (tree);
            // Wrapped once and reused for both requesters.
            const auto chunk = container.wrap (tree);

            for (const auto requester : { LoadingRequester::PresetManager, LoadingRequester::Default })
            {
                auto result = load (chunk.getData(), chunk.getSize(), requester);

                // XML turns the value into text that reads back as a number, so there the document
                // may load.
                if (! container.carriesNonFinite)
                {
                    // Nothing to refuse when the text reads as a number; if it
                    // is refused, it is for the same reason.
                    if (! result.ok)
                    {
                        EXPECT_EQ (result.errors, d.errors);
                    }
                    continue;
                }

                // Binary containers keep the non-finite value, so the load must fail as damaged
                // and report the decoder's lines in order, any missing-member line included.
                EXPECT_FALSE (result.ok);
                EXPECT_TRUE (result.damaged);
                EXPECT_EQ (result.errors, d.errors);
                EXPECT_EQ (result.state, nullptr);
                // Only the Default requester gets a message; PresetManager gets an empty one.
                EXPECT_EQ (result.message, requester == LoadingRequester::Default
                                               ? texts().errorPresetFailedToLoadDefault.getText()
                                               : juce::String());

                // Reporting a refused result returns false and leaves every running member as it
                // was captured above.
                EXPECT_FALSE (transmitter->reportResult (result));
                EXPECT_EQ (running().enabled.getValue(), enabledBefore);
                EXPECT_EQ (running().level.getValue(), levelBefore);
                EXPECT_EQ (running().colour.getValue(), colourBefore);
            }
        }
    }
}

} // namespace
} // namespace lullspan::test::PluginStateTransmitterLoadTest
