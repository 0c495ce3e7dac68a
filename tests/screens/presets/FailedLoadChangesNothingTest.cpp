/*
 * Checks that a preset file or host chunk that fails to load leaves the instance untouched, that a
 * document with a missing or mistyped member loads the rest, and that well-formed documents of
 * each container and record version load. The free helpers build chunks: legacy records from
 * LegacyRecordBuilder, binary ValueTree streams, XML text, a "#zip#" marker before a gzip stream,
 * a "#zipFile#" marker before a one-entry zip archive, and first halves of these. The FailedLoads
 * fixture sets known user settings, snapshots everything a load could change into Everything, and
 * loads a chunk either as an .fxp file or through setStateInformation. Each step that changes
 * state is followed by settle(), so the audio copy and the log have caught up before a snapshot.
 * Every case runs in the same order: user settings, snapshot, log cleared, load, compare.
 */
#include "PresetFixture.h"

#include "core/documents/containers/ZipArchiveEntry.h"
#include "product/state/legacy/LegacyRecordBuilder.h"
#include "screens/presets/FxpFileHeader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace lullspan::FailedLoadChangesNothingTest
{
namespace
{
using test::PresetFixture;
using Format = PluginStateTransmitter::Format;
using namespace LegacyRecordLayout;

// Poison values: the damaged-document cases put NaN or an infinity where a loader must reject it.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// The ten legacy record parameters the product reads, in the same order as storedIds; the NaN bank
// poisons every one of them.
const int usedIndexes[] = { Index::powerOn, Index::loopLength, Index::mode, Index::fadeIn, Index::fadeOut,
                            Index::smoothLength, Index::splitLow, Index::splitHigh, Index::soloBand, Index::mix };

// Copies raw bytes into a block, so legacy records held in vectors can sit in the same case tables
// as the other containers.
juce::MemoryBlock bytesOf (const uint8_t* data, size_t size) { return juce::MemoryBlock (data, size); }

juce::MemoryBlock zipped (const juce::MemoryBlock& inner)
{
    juce::MemoryOutputStream out;
    // Six bytes is the five marker characters plus the string literal's terminating null, so the
    // null is part of the marker.
    out.write ("#zip#", 6);
    {
        // The compressor writes its remaining data when destroyed, so it lives in its own scope
        // that closes before the block is read; reading earlier would give a truncated stream.
        juce::GZIPCompressorOutputStream zlib (out, 9, 0);
        zlib.write (inner.getData(), inner.getSize());
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock archived (const juce::MemoryBlock& inner)
{
    juce::MemoryOutputStream out;
    // Ten bytes: the nine marker characters and their terminating null, as with "#zip#".
    out.write ("#zipFile#", 10);
    // One entry named "data" at compression level 9, stamped with the current time.
    writeZipWithSingleEntry (out, "data", inner, 9, juce::Time::getCurrentTime());
    return out.getMemoryBlock();
}

juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    // The binary ValueTree form, which the "tree stream" cases pass as it is and the container
    // helpers wrap.
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

juce::MemoryBlock xmlOf (const juce::ValueTree& tree)
{
    const auto text = tree.toXmlString();
    // The UTF-8 byte count excludes the terminating null, so the block holds the XML text alone.
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Integer division: an 11-byte block keeps its first 5 bytes.
juce::MemoryBlock firstHalf (const juce::MemoryBlock& block) { return juce::MemoryBlock (block.getData(), block.getSize() / 2); }

juce::ValueTree without (const juce::ValueTree& document, const char* id)
{
    auto tree = document.createCopy();
    // The member is found by its "id" property, not by its node type.
    tree.removeChild (tree.getChildWithProperty ("id", id), nullptr);
    return tree;
}

juce::ValueTree withoutMetaData (const juce::ValueTree& document, const char* id)
{
    auto tree = document.createCopy();
    auto metaData = tree.getChildWithProperty ("id", "metaData");
    // Metadata members sit one level down, under the child whose id is "metaData".
    metaData.removeChild (metaData.getChildWithProperty ("id", id), nullptr);
    return tree;
}

// The member's node replaced by one of another type with the same id and
// the given value (the old value when none is given).
juce::ValueTree retyped (const juce::ValueTree& document, const char* id, const char* type, juce::var value = {})
{
    auto tree = document.createCopy();
    const auto node = tree.getChildWithProperty ("id", id);
    juce::ValueTree replacement (type);
    replacement.copyPropertiesFrom (node, nullptr);
    if (! value.isVoid())
        replacement.setProperty ("value", value, nullptr);
    // The replacement goes to the end of the children, not into the removed node's place.
    tree.removeChild (node, nullptr);
    tree.appendChild (replacement, nullptr);
    return tree;
}

// The members a document stores, in the order of storedMembers().
constexpr const char* storedIds[] = { "powerOn", "loopLength", "mode", "fadeIn", "fadeOut",
                                      "smoothLength", "splitLow", "splitHigh", "soloBand", "mix" };

// Pointers into a state in storedIds order, so index i of storedIds, of this list and of
// normalisedValuesOf names one member; the mistyped-member test relies on that.
std::vector<ValueAdapter*> storedMembersOf (PluginState& s)
{
    return { &s.powerOn, &s.loopLength, &s.mode, &s.fadeIn, &s.fadeOut,
             &s.smoothLength, &s.splitLow, &s.splitHigh, &s.soloBand, &s.mix };
}

std::vector<float> normalisedValuesOf (PluginState& s)
{
    std::vector<float> values;
    for (auto* member : storedMembersOf (s))
        values.push_back (member->getNormalised());
    return values;
}

// Everything of an instance that a load could change: both state copies,
// the program name and every value the host reads.
struct Everything
{
    // message holds the message-thread copy, audio the audio copy, host each host parameter's
    // value in the processor's parameter order.
    std::vector<float> message, audio, host;
    juce::String programName, hostProgramName;

    // Floats compare with ==, so a NaN that leaked into any copy makes a snapshot unequal even to
    // itself and fails the comparison.
    bool operator== (const Everything& o) const
    {
        return message == o.message && audio == o.audio && host == o.host && programName == o.programName
               && hostProgramName == o.hostProgramName;
    }

    bool operator!= (const Everything& o) const { return ! (*this == o); }
};

// Lets gtest print both snapshots when an EXPECT_EQ on Everything fails.
std::ostream& operator<< (std::ostream& out, const Everything& e)
{
    const auto list = [&out] (const char* name, const std::vector<float>& values)
    {
        out << name << " [";
        for (const auto v : values)
            out << v << ' ';
        out << "] ";
    };
    list ("message", e.message);
    list ("audio", e.audio);
    list ("host", e.host);
    return out << "program '" << e.programName << "' host program '" << e.hostProgramName << "'";
}

struct FailedLoads : PresetFixture
{
    enum class Path
    {
        // Written into an .fxp file in the fixture folder and loaded through the fixture's load().
        presetFile,
        // Passed straight to the processor's setStateInformation.
        hostChunk
    };

    // The settings a user had made before trying the damaged preset.
    void setUsersSettings()
    {
        auto& s = state();
        const StateUpdateContext user (StateUpdateContext::messageKind);
        s.powerOn.setIndex (1, user);
        // Indexes and normalised values all differ from documentValues(), so a load that changed
        // anything, even partly, shows in the snapshot.
        s.loopLength.setIndex ((int) Defs::LfoLength::sixteenth, user);
        s.mode.setIndex ((int) Defs::Mode::four, user);
        s.fadeIn.setIndex ((int) Defs::FadeTime::sixteenBars, user);
        s.fadeOut.setIndex ((int) Defs::FadeTime::half, user);
        s.smoothLength.setNormalised (0.3f, user);
        s.splitLow.setNormalised (0.31954f, user);  // 205 Hz
        s.splitHigh.setNormalised (0.87117f, user); // 7.75 kHz
        s.soloBand.setIndex (1, user);
        s.mix.setNormalised (0.73f, user);
        // The program name is set directly, not through an update context.
        s.metaData.programName.setValue ("Mine");
        // Without this the audio copy would still hold the previous case's values when the
        // snapshot is taken.
        settle();
    }

    // The audio copy takes changes when the queue is drained; no block is
    // processed here, so the timer's idle drain does it.
    void settle()
    {
        processor.timerCallback();
        deliverEvents();
    }

    Everything everything()
    {
        Everything e;
        e.message = storedValues();
        // The audio copy is read through the same member list as the message copy, so the two
        // vectors line up.
        e.audio = normalisedValuesOf (static_cast<PluginState&> (processor.getAudioState()));
        for (auto* parameter : processor.getParameters())
            e.host.push_back (parameter->getValue());
        e.programName = state().metaData.programName.getValue();
        // Program 0 is the one the host is compared on.
        e.hostProgramName = processor.getProgramName (0);
        return e;
    }

    bool loadThrough (Path path, const juce::MemoryBlock& chunk)
    {
        if (path == Path::presetFile)
        {
            // The header is sized for the chunk, and the chunk follows it directly.
            auto bytes = FxpFileHeader::make ((std::uint32_t) chunk.getSize());
            bytes.append (chunk.getData(), chunk.getSize());
            const auto file = folder.getChildFile ("case.fxp");
            EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
            const bool ok = load (file);
            // Settling after the load lets the audio copy and the log catch up before the caller
            // takes its snapshot.
            settle();
            return ok;
        }

        // A host is told nothing; the user sees an error or not.
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        settle();
        // setStateInformation returns nothing, so success on this path means no error event
        // reached the log.
        return log.errors.empty();
    }

    std::unique_ptr<PluginState> newState()
    {
        // createState hands back a pointer to the base type; it is released and recast so the
        // typed members can be reached.
        return std::unique_ptr<PluginState> (static_cast<PluginState*> (processor.getProductFactory().createState().release()));
    }

    // A document's values, each different from the user's settings, so a
    // partial load would show.
    std::unique_ptr<PluginState> documentValues()
    {
        auto other = newState();
        const StateUpdateContext context (StateUpdateContext::messageKind);
        other->powerOn.setIndex (0, context);
        // Every value here differs from setUsersSettings, e.g. powerOn 0 against 1 and mix 0.2
        // against 0.73.
        other->loopLength.setIndex (7, context);
        other->mode.setIndex (1, context);
        other->fadeIn.setIndex (2, context);
        other->fadeOut.setIndex (9, context);
        other->smoothLength.setNormalised (0.9f, context);
        other->splitLow.setNormalised (0.1f, context);
        other->splitHigh.setNormalised (0.5f, context);
        other->soloBand.setIndex (0, context);
        other->mix.setNormalised (0.2f, context);
        return other;
    }

    juce::ValueTree documentTree (const PluginState& values)
    {
        juce::MemoryBlock block;
        // The request writes into block; the fresh state passed with it is not the values wanted.
        PluginStateTransmitter::WriteRequest request (block, std::shared_ptr<PluginStateBase> (processor.getProductFactory().createState()));
        request.format = Format::Xml;
        // The write copies the running state; the values wanted go in by hand.
        auto& transmitter = *provider.getService<PluginStateTransmitter> (ServiceDomain::Shared);
        transmitter.write (request);
        // The XML is parsed back into a tree so members can be edited by id and the result
        // rewritten in any container.
        auto tree = juce::ValueTree::fromXml (block.toString());
        const auto set = [&tree] (const char* id, const juce::var& value) { tree.getChildWithProperty ("id", id).setProperty ("value", value, nullptr); };
        set ("powerOn", values.powerOn.getValue());
        // Choice members are stored as int; the mode cases show a float there is reported as
        // "Element int expected".
        set ("loopLength", (int) values.loopLength.getValue());
        set ("mode", (int) values.mode.getValue());
        set ("fadeIn", (int) values.fadeIn.getValue());
        set ("fadeOut", (int) values.fadeOut.getValue());
        set ("smoothLength", values.smoothLength.getValue());
        set ("splitLow", values.splitLow.getValue());
        set ("splitHigh", values.splitHigh.getValue());
        set ("soloBand", values.soloBand.getValue());
        set ("mix", values.mix.getValue());
        // A root property the load must carry into the program name; the tests check for this
        // exact text.
        tree.setProperty ("ProgramName", "From the document", nullptr);
        return tree;
    }
};

// A preset or host chunk that is reported as not loaded leaves every setting
// as it was, in both state copies and in what the host sees, whichever
// container carried it and whichever way it came in.
TEST_F (FailedLoads, ADamagedDocumentChangesNothing)
{
    // The base document for every damaged case: all ten values differ from the user's settings.
    const auto document = documentTree (*documentValues());

    const auto withValue = [&document] (const char* id, const juce::var& value)
    {
        auto tree = document.createCopy();
        tree.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);
        return tree;
    };
    // Builds a legacy program of the given record version named "Legacy" and writes the value into
    // each listed parameter index.
    const auto legacyProgram = [] (int32_t version, const std::vector<int>& indexes, float value)
    {
        auto program = LegacyRecordBuilder::program (version, "Legacy", 0.5f);
        for (const int index : indexes)
            LegacyRecordBuilder::setParameter (program.data(), index, value);
        return program;
    };

    // A version 1 bank whose ten read values are all NaN.
    const auto nanBank = LegacyRecordBuilder::bank (1, legacyProgram (1, std::vector<int> (std::begin (usedIndexes), std::end (usedIndexes)), nan));
    // Pins the bank at 224 bytes, so a change to the builder's layout stops the test here rather
    // than making every case fail.
    ASSERT_EQ (nanBank.size() + 160, 384u);
    // The other legacy cases each poison one value, covering both record versions, both banks and
    // single programs, and NaN, +inf and -inf.
    const auto oldBank = LegacyRecordBuilder::bank (0, legacyProgram (0, { Index::splitHigh }, inf));
    const auto oldProgram = legacyProgram (0, { Index::fadeIn }, nan);
    const auto program = legacyProgram (1, { Index::mix }, -inf);
    // Reused inside both archive containers, so each container is tested with the same bad value.
    const auto nanStream = streamOf (withValue ("smoothLength", (double) nan));
    // What random bytes look like to the loaders: a record of an unknown,
    // negative version.
    const uint8_t randomBytes[] = { 0x20, 0xa9, 0x82, 0xee, 0x5a, 0x01, 0xc3, 0x7f, 0x00, 0x9e, 0x44, 0xd1 };

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
    } cases[] = {
        { "legacy bank, NaN in its ten values", bytesOf (nanBank.data(), nanBank.size()) },
        { "legacy bank of version 0, an infinite split", bytesOf (oldBank.data(), oldBank.size()) },
        { "legacy program of version 0, a NaN fade", bytesOf (oldProgram.data(), oldProgram.size()) },
        { "legacy program, an infinite mix", bytesOf (program.data(), program.size()) },
        { "random bytes", bytesOf (randomBytes, sizeof (randomBytes)) },
        { "tree stream, a NaN value", nanStream },
        { "tree stream, a NaN value and a member missing", streamOf (without (withValue ("splitHigh", (double) -inf), "mix")) },
        { "#zip#, a NaN value", zipped (nanStream) },
        { "#zip#, cut in half", firstHalf (zipped (streamOf (document))) },
        { "XML, cut in half", firstHalf (xmlOf (document)) },
        { "#zipFile#, a NaN value", archived (nanStream) },
        { "#zipFile#, cut in half", firstHalf (archived (streamOf (document))) },
    };

    // Every case runs through both paths, and settings are reset before each, so no case depends
    // on the one before.
    for (const auto path : { Path::presetFile, Path::hostChunk })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (path == Path::presetFile ? "preset file: " : "host chunk: ") + c.name);
            setUsersSettings();
            const auto before = everything();
            // Cleared after the settings are made, so only the damaged load's events are counted.
            log.clear();

            EXPECT_FALSE (loadThrough (path, c.chunk));
            EXPECT_EQ (everything(), before);
            // Every case runs, so a fault shows for all it touches.
            EXPECT_EQ (log.errors.size(), 1u);
            // Guards front(), which the next check reads.
            if (! log.errors.empty())
            {
                EXPECT_TRUE (log.errors.front().startsWith (texts().errorPresetFailedToLoadHeadline.getText())) << log.errors.front();
            }
            // The streamed front() is evaluated only when the check fails, that is when messages
            // is not empty; success is not announced.
            EXPECT_TRUE (log.messages.empty()) << log.messages.front();
        }
}

// A document that lacks a member or stores one as another type loads the
// rest: the missing member keeps its default, the mistyped one takes its
// zero value (false even where the default is true), and the user hears of
// both the load and the lines. Both state copies, the host's values and the
// program name end as after loading a whole document of those values.
TEST_F (FailedLoads, MissingOrMistypedMembersLoadTheRest)
{
    auto values = documentValues();
    // Not its default, so that losing it would show.
    values->soloBand.setIndex (1, StateUpdateContext (StateUpdateContext::messageKind));
    const auto document = documentTree (*values);
    // The expected message-copy values, from which each case changes at most one entry.
    const auto documentNormalised = normalisedValuesOf (*values);
    const auto defaultNormalised = normalisedValuesOf (*newState());

    enum class Ends
    {
        asTheDocument,
        atItsDefault,
        atZero
    };

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
        // False for a bare tree stream, which the preset file path skips.
        bool presetFilesTakeIt;
        const char* member;
        Ends ends;
        const char* line;
    } cases[] = {
        { "tree stream, mix missing", streamOf (without (document, "mix")), false, "mix", Ends::atItsDefault,
          "PluginState expects field mix" },
        { "#zip#, fadeIn missing", zipped (streamOf (without (document, "fadeIn"))), true, "fadeIn", Ends::atItsDefault,
          "PluginState expects field fadeIn" },
        { "#zip#, soloBand missing", zipped (streamOf (without (document, "soloBand"))), true, "soloBand", Ends::atItsDefault,
          "PluginState expects field soloBand" },
        { "XML, splitLow missing", xmlOf (without (document, "splitLow")), true, "splitLow", Ends::atItsDefault,
          "PluginState expects field splitLow" },
        { "#zipFile#, powerOn missing", archived (streamOf (without (document, "powerOn"))), true, "powerOn", Ends::atItsDefault,
          "PluginState expects field powerOn" },
        { "#zipFile#, metadata productName missing", archived (streamOf (withoutMetaData (document, "productName"))), true,
          nullptr, Ends::asTheDocument, "PluginStateMetaData expects field productName" },
        { "XML, mode stored as text", xmlOf (retyped (document, "mode", "string")), true, "mode", Ends::atZero,
          "Element int expected, but found string" },
        { "#zip#, mode stored as float", zipped (streamOf (retyped (document, "mode", "float", 1.0))), true, "mode", Ends::atZero,
          "Element int expected, but found float" },
        // The stored 1 would read as on; the member takes false, not its
        // default (true) and not the stored value.
        { "XML, powerOn stored as int", xmlOf (retyped (document, "powerOn", "int", 1)), true, "powerOn", Ends::atZero,
          "Element bool expected, but found int" },
    };

    for (const auto path : { Path::presetFile, Path::hostChunk })
        for (const auto& c : cases)
        {
            if (path == Path::presetFile && ! c.presetFilesTakeIt)
                continue;
            SCOPED_TRACE (juce::String (path == Path::presetFile ? "preset file: " : "host chunk: ") + c.name);

            auto expected = documentNormalised;
            if (c.member != nullptr)
            {
                // Position of the member in storedIds; a name not in the list gives 10 and the
                // assertion below stops the case.
                const auto index = (size_t) (std::find_if (std::begin (storedIds), std::end (storedIds),
                                                           [&c] (const char* id) { return std::strcmp (id, c.member) == 0; })
                                             - std::begin (storedIds));
                ASSERT_LT (index, expected.size());
                // A mistyped member takes normalised 0; a missing one its default's normalised
                // value.
                expected[index] = c.ends == Ends::atItsDefault ? defaultNormalised[index] : 0.0f;
            }

            // What the instance looks like after loading a whole document of
            // the expected values the same way.
            auto expectedValues = newState();
            const StateUpdateContext context (StateUpdateContext::messageKind);
            const auto members = storedMembersOf (*expectedValues);
            // The expected values go in by normalised value through the same member order as
            // storedIds.
            for (size_t i = 0; i < members.size(); ++i)
                members[i]->setNormalised (expected[i], context);
            setUsersSettings();
            const auto before = everything();
            log.clear();
            // The reference load: a whole, valid document of the expected values through the same
            // path.
            EXPECT_TRUE (loadThrough (path, zipped (streamOf (documentTree (*expectedValues)))));
            const auto reference = everything();
            EXPECT_EQ (reference.message, expected);
            // Guards against a load that changed nothing passing, since the reference must differ
            // from the user's settings.
            EXPECT_NE (reference, before);

            setUsersSettings();
            log.clear();
            const bool loaded = loadThrough (path, c.chunk);
            // On the host path loadThrough reports false here, because the load logs an error
            // event, so only the preset file result is checked.
            if (path == Path::presetFile)
            {
                EXPECT_TRUE (loaded);
            }

            const auto after = everything();
            EXPECT_EQ (after.message, expected);
            // The whole snapshot, audio copy, host values and program names included, must match
            // the reference load's.
            EXPECT_EQ (after, reference);
            EXPECT_EQ (after.programName, "From the document");

            // The lines in one error event, and the load's success.
            const auto headline = texts().errorPresetFailedToLoadHeadline.getText();
            // One error event: the headline, an "Errors:" line, the line as a dash item, and a
            // blank line.
            EXPECT_EQ (log.errors, std::vector<juce::String> { headline + "\nErrors:\n- " + c.line + "\n\n" });
            // The partial load is also announced as a success.
            EXPECT_EQ (log.messages, std::vector<juce::String> { texts().loadPresetSuccess.getText() });
        }
}

// The same fixture sees a load that works: each container, and records of
// both record versions, change the settings through both paths.
TEST_F (FailedLoads, WellFormedDocumentsOfEveryContainerAndVersionLoad)
{
    auto values = newState();
    const StateUpdateContext context (StateUpdateContext::messageKind);
    // Only loopLength and mix differ from a new state's values.
    values->loopLength.setIndex (7, context);
    values->mix.setNormalised (0.25f, context);
    const auto document = documentTree (*values);

    // Version 0 records, the program inside a version 0 bank, both with mix at 0.25.
    auto oldProgram = LegacyRecordBuilder::program (0, "Legacy", 0.5f);
    LegacyRecordBuilder::setParameter (oldProgram.data(), Index::mix, 0.25f);
    const auto oldBank = LegacyRecordBuilder::bank (0, oldProgram);
    // Values the product does not read may hold anything.
    auto program = LegacyRecordBuilder::program (1, "Legacy", 0.5f);
    LegacyRecordBuilder::setParameter (program.data(), Index::mix, 0.25f);
    // Index 0 is set to NaN; the load must still succeed.
    LegacyRecordBuilder::setParameter (program.data(), 0, nan);

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
        bool presetFilesTakeIt;
        // The documents carry "From the document"; the legacy records carry their own name,
        // "Legacy".
        juce::String programName;
    } cases[] = {
        { "tree stream", streamOf (document), false, "From the document" },
        { "#zip#", zipped (streamOf (document)), true, "From the document" },
        { "XML", xmlOf (document), true, "From the document" },
        { "#zipFile#", archived (streamOf (document)), true, "From the document" },
        { "legacy bank of version 0", bytesOf (oldBank.data(), oldBank.size()), true, "Legacy" },
        { "legacy program, NaN where nothing is read", bytesOf (program.data(), program.size()), true, "Legacy" },
    };

    for (const auto path : { Path::presetFile, Path::hostChunk })
        for (const auto& c : cases)
        {
            if (path == Path::presetFile && ! c.presetFilesTakeIt)
                continue;
            SCOPED_TRACE (juce::String (path == Path::presetFile ? "preset file: " : "host chunk: ") + c.name);
            setUsersSettings();
            log.clear();

            EXPECT_TRUE (loadThrough (path, c.chunk));
            const auto after = everything();
            // Mix is the value common to every case, tree and legacy alike.
            EXPECT_FLOAT_EQ (state().mix.getValue(), 0.25f);
            // After settling, the audio copy must hold the same values as the message copy.
            EXPECT_EQ (after.audio, after.message);
            EXPECT_EQ (after.programName, c.programName);
            // The streamed front() is evaluated only when errors is not empty.
            EXPECT_TRUE (log.errors.empty()) << log.errors.front();
        }
}

} // namespace
} // namespace lullspan::FailedLoadChangesNothingTest
