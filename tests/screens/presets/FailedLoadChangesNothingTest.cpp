#include "PresetFixture.h"

#include "core/documents/containers/ZipArchiveEntry.h"
#include "product/state/legacy/LegacyRecordBuilder.h"
#include "screens/presets/FxpFileHeader.h"

#include <functional>
#include <limits>

namespace lullspan
{
namespace
{
using test::PresetFixture;
using Format = PluginStateTransmitter::Format;
using namespace LegacyRecordLayout;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

const int usedIndexes[] = { Index::powerOn, Index::loopLength, Index::mode, Index::fadeIn, Index::fadeOut,
                            Index::smoothLength, Index::splitLow, Index::splitHigh, Index::soloBand, Index::mix };

juce::MemoryBlock bytesOf (const uint8_t* data, size_t size) { return juce::MemoryBlock (data, size); }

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

juce::MemoryBlock archived (const juce::MemoryBlock& inner)
{
    juce::MemoryOutputStream out;
    out.write ("#zipFile#", 10);
    writeZipWithSingleEntry (out, "data", inner, 9, juce::Time::getCurrentTime());
    return out.getMemoryBlock();
}

juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

juce::MemoryBlock xmlOf (const juce::ValueTree& tree)
{
    const auto text = tree.toXmlString();
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::MemoryBlock firstHalf (const juce::MemoryBlock& block) { return juce::MemoryBlock (block.getData(), block.getSize() / 2); }

// Everything of an instance that a load could change: both state copies,
// the program name and every value the host reads.
struct Everything
{
    std::vector<float> message, audio, host;
    juce::String programName, hostProgramName;

    bool operator== (const Everything& o) const
    {
        return message == o.message && audio == o.audio && host == o.host && programName == o.programName
               && hostProgramName == o.hostProgramName;
    }
};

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
        presetFile,
        hostChunk
    };

    // The settings a user had made before trying the damaged preset.
    void setUsersSettings()
    {
        auto& s = state();
        const StateUpdateContext user (StateUpdateContext::messageKind);
        s.powerOn.setIndex (1, user);
        s.loopLength.setIndex ((int) Defs::LfoLength::sixteenth, user);
        s.mode.setIndex ((int) Defs::Mode::four, user);
        s.fadeIn.setIndex ((int) Defs::FadeTime::sixteenBars, user);
        s.fadeOut.setIndex ((int) Defs::FadeTime::half, user);
        s.smoothLength.setNormalised (0.3f, user);
        s.splitLow.setNormalised (0.31954f, user);  // 205 Hz
        s.splitHigh.setNormalised (0.87117f, user); // 7.75 kHz
        s.soloBand.setIndex (1, user);
        s.mix.setNormalised (0.73f, user);
        s.metaData.programName.setValue ("Mine");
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
        auto& audio = static_cast<PluginState&> (processor.getAudioState());
        for (ValueAdapter* member : { static_cast<ValueAdapter*> (&audio.powerOn), static_cast<ValueAdapter*> (&audio.loopLength),
                                      static_cast<ValueAdapter*> (&audio.mode), static_cast<ValueAdapter*> (&audio.fadeIn),
                                      static_cast<ValueAdapter*> (&audio.fadeOut), static_cast<ValueAdapter*> (&audio.smoothLength),
                                      static_cast<ValueAdapter*> (&audio.splitLow), static_cast<ValueAdapter*> (&audio.splitHigh),
                                      static_cast<ValueAdapter*> (&audio.soloBand), static_cast<ValueAdapter*> (&audio.mix) })
            e.audio.push_back (member->getNormalised());
        for (auto* parameter : processor.getParameters())
            e.host.push_back (parameter->getValue());
        e.programName = state().metaData.programName.getValue();
        e.hostProgramName = processor.getProgramName (0);
        return e;
    }

    bool loadThrough (Path path, const juce::MemoryBlock& chunk)
    {
        if (path == Path::presetFile)
        {
            auto bytes = FxpFileHeader::make ((std::uint32_t) chunk.getSize());
            bytes.append (chunk.getData(), chunk.getSize());
            const auto file = folder.getChildFile ("case.fxp");
            EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
            const bool ok = load (file);
            settle();
            return ok;
        }

        // A host is told nothing; the user sees an error or not.
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        settle();
        return log.errors.empty();
    }

    juce::ValueTree documentTree (const PluginState& values)
    {
        juce::MemoryBlock block;
        PluginStateTransmitter::WriteRequest request (block, std::shared_ptr<PluginStateBase> (processor.getProductFactory().createState()));
        request.format = Format::Xml;
        // The write copies the running state; the values wanted go in by hand.
        auto& transmitter = *provider.getService<PluginStateTransmitter> (ServiceDomain::Shared);
        transmitter.write (request);
        auto tree = juce::ValueTree::fromXml (block.toString());
        const auto set = [&tree] (const char* id, const juce::var& value) { tree.getChildWithProperty ("id", id).setProperty ("value", value, nullptr); };
        set ("powerOn", values.powerOn.getValue());
        set ("loopLength", (int) values.loopLength.getValue());
        set ("mode", (int) values.mode.getValue());
        set ("fadeIn", (int) values.fadeIn.getValue());
        set ("fadeOut", (int) values.fadeOut.getValue());
        set ("smoothLength", values.smoothLength.getValue());
        set ("splitLow", values.splitLow.getValue());
        set ("splitHigh", values.splitHigh.getValue());
        set ("soloBand", values.soloBand.getValue());
        set ("mix", values.mix.getValue());
        tree.setProperty ("ProgramName", "From the document", nullptr);
        return tree;
    }
};

// A preset or host chunk that is reported as not loaded leaves every setting
// as it was, in both state copies and in what the host sees, whichever
// container carried it and whichever way it came in.
TEST_F (FailedLoads, ADamagedDocumentChangesNothing)
{
    // A document whose every value differs from the user's settings, so a
    // partial load would show.
    auto other = std::unique_ptr<PluginState> (static_cast<PluginState*> (processor.getProductFactory().createState().release()));
    const StateUpdateContext context (StateUpdateContext::messageKind);
    other->powerOn.setIndex (0, context);
    other->loopLength.setIndex (7, context);
    other->mode.setIndex (1, context);
    other->fadeIn.setIndex (2, context);
    other->fadeOut.setIndex (9, context);
    other->smoothLength.setNormalised (0.9f, context);
    other->splitLow.setNormalised (0.1f, context);
    other->splitHigh.setNormalised (0.5f, context);
    other->soloBand.setIndex (0, context);
    other->mix.setNormalised (0.2f, context);
    const auto document = documentTree (*other);

    const auto withValue = [&document] (const char* id, const juce::var& value)
    {
        auto tree = document.createCopy();
        tree.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);
        return tree;
    };
    const auto without = [&document] (const char* id)
    {
        auto tree = document.createCopy();
        tree.removeChild (tree.getChildWithProperty ("id", id), nullptr);
        return tree;
    };
    const auto retyped = [&document] (const char* id, const char* type)
    {
        auto tree = document.createCopy();
        const auto node = tree.getChildWithProperty ("id", id);
        juce::ValueTree replacement (type);
        replacement.copyPropertiesFrom (node, nullptr);
        tree.removeChild (node, nullptr);
        tree.appendChild (replacement, nullptr);
        return tree;
    };
    const auto legacyProgram = [] (int32_t version, const std::vector<int>& indexes, float value)
    {
        auto program = LegacyRecordBuilder::program (version, "Legacy", 0.5f);
        for (const int index : indexes)
            LegacyRecordBuilder::setParameter (program.data(), index, value);
        return program;
    };

    const auto nanBank = LegacyRecordBuilder::bank (1, legacyProgram (1, std::vector<int> (std::begin (usedIndexes), std::end (usedIndexes)), nan));
    ASSERT_EQ (nanBank.size() + 160, 384u);
    const auto oldBank = LegacyRecordBuilder::bank (0, legacyProgram (0, { Index::splitHigh }, inf));
    const auto oldProgram = legacyProgram (0, { Index::fadeIn }, nan);
    const auto program = legacyProgram (1, { Index::mix }, -inf);
    const auto nanStream = streamOf (withValue ("smoothLength", (double) nan));

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
    } cases[] = {
        { "legacy bank, NaN in its ten values", bytesOf (nanBank.data(), nanBank.size()) },
        { "legacy bank of version 0, an infinite split", bytesOf (oldBank.data(), oldBank.size()) },
        { "legacy program of version 0, a NaN fade", bytesOf (oldProgram.data(), oldProgram.size()) },
        { "legacy program, an infinite mix", bytesOf (program.data(), program.size()) },
        { "tree stream, a NaN value", nanStream },
        { "tree stream, a member missing", streamOf (without ("mix")) },
        { "#zip#, a NaN value", zipped (nanStream) },
        { "#zip#, a member missing", zipped (streamOf (without ("fadeIn"))) },
        { "#zip#, cut in half", firstHalf (zipped (streamOf (document))) },
        { "XML, a member missing", xmlOf (without ("splitLow")) },
        { "XML, a member of another type", xmlOf (retyped ("mode", "string")) },
        { "#zipFile#, a NaN value", archived (nanStream) },
        { "#zipFile#, a member missing", archived (streamOf (without ("powerOn"))) },
        { "#zipFile#, cut in half", firstHalf (archived (streamOf (document))) },
    };

    for (const auto path : { Path::presetFile, Path::hostChunk })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (path == Path::presetFile ? "preset file: " : "host chunk: ") + c.name);
            setUsersSettings();
            const auto before = everything();
            log.clear();

            EXPECT_FALSE (loadThrough (path, c.chunk));
            EXPECT_EQ (everything(), before);
            // Every case runs, so a fault shows for all it touches.
            EXPECT_EQ (log.errors.size(), 1u);
            if (! log.errors.empty())
            {
                EXPECT_TRUE (log.errors.front().startsWith (texts().errorPresetFailedToLoadHeadline.getText())) << log.errors.front();
            }
            EXPECT_TRUE (log.messages.empty()) << log.messages.front();
        }
}

// The same fixture sees a load that works: each container, and records of
// both record versions, change the settings through both paths.
TEST_F (FailedLoads, WellFormedDocumentsOfEveryContainerAndVersionLoad)
{
    auto values = std::unique_ptr<PluginState> (static_cast<PluginState*> (processor.getProductFactory().createState().release()));
    const StateUpdateContext context (StateUpdateContext::messageKind);
    values->loopLength.setIndex (7, context);
    values->mix.setNormalised (0.25f, context);
    const auto document = documentTree (*values);

    auto oldProgram = LegacyRecordBuilder::program (0, "Legacy", 0.5f);
    LegacyRecordBuilder::setParameter (oldProgram.data(), Index::mix, 0.25f);
    const auto oldBank = LegacyRecordBuilder::bank (0, oldProgram);
    // Values the product does not read may hold anything.
    auto program = LegacyRecordBuilder::program (1, "Legacy", 0.5f);
    LegacyRecordBuilder::setParameter (program.data(), Index::mix, 0.25f);
    LegacyRecordBuilder::setParameter (program.data(), 0, nan);

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
        bool presetFilesTakeIt;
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
            EXPECT_FLOAT_EQ (state().mix.getValue(), 0.25f);
            EXPECT_EQ (after.audio, after.message);
            EXPECT_EQ (after.programName, c.programName);
            EXPECT_TRUE (log.errors.empty()) << log.errors.front();
        }
}

} // namespace
} // namespace lullspan
