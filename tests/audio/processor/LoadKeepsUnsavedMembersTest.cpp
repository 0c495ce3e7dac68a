/*
 * Checks that loading a state chunk sets saved members such as mix in both the message and audio
 * copies, while members that no document holds keep whatever each copy had. The chunk comes in
 * each container the transmitter writes, as a legacy bank, or empty. Each step drains the audio
 * and UI queues so changes have reached both copies before any check.
 */
#include "ProcessorHarness.h"

#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/product/ProductFactoryBase.h"
#include "core/tasks/TaskQueue.h"
#include "product/state/legacy/LegacyRecordBuilder.h"

#include <gtest/gtest.h>

namespace lullspan::LoadKeepsUnsavedMembersTest
{
namespace
{
using Format = PluginStateTransmitter::Format;

// The members that no document holds, each away from its construction
// value.
void setUnsaved (PluginState& state, StateUpdateContext::Kind kind)
{
    const StateUpdateContext context (kind);
    state.splitLowSlope.setValue (CrossoverFilterSlope::dB24, context);
    state.splitHighSlope.setValue (CrossoverFilterSlope::dB12, context);
    state.selectedBand.setValue (Defs::Band::high, context);
    state.mainVolume.setValue (0.25f, context);
}

void expectUnsavedKept (const PluginState& state, const char* copy)
{
    EXPECT_EQ (state.splitLowSlope.getValue(), CrossoverFilterSlope::dB24) << copy;
    EXPECT_EQ (state.splitHighSlope.getValue(), CrossoverFilterSlope::dB12) << copy;
    EXPECT_EQ (state.selectedBand.getValue(), Defs::Band::high) << copy;
    EXPECT_EQ (state.mainVolume.getValue(), 0.25f) << copy;
}

// Writes a state made by the factory into a block in the given format, through the shared
// transmitter. The cases expect the block to carry the mix set just before they are built.
juce::MemoryBlock chunkOf (AudioProcessor& processor, Format format)
{
    auto& factory = processor.getProductFactory();
    auto* transmitter = factory.getService<PluginStateTransmitter> (ServiceDomain::Shared);
    juce::MemoryBlock block;
    PluginStateTransmitter::WriteRequest request (block, std::shared_ptr<PluginStateBase> (factory.createState()));
    request.format = format;
    transmitter->write (request);
    return block;
}

juce::MemoryBlock legacyBank()
{
    // A one-program legacy bank whose program sets 0.5, the mix its case expects.
    const auto bank = LegacyRecordBuilder::bank (1, LegacyRecordBuilder::program (1, "Half", 0.5f));
    return juce::MemoryBlock (bank.data(), bank.size());
}

// Every container a host or preset file may hand over, loaded into both
// copies while each holds its own values of the unsaved members: those keep
// their values, while the saved ones take the chunk's (mix shows that the
// load happened).
TEST (LoadKeepsUnsavedMembers, EveryContainerInBothCopies)
{
    auto processor = test::makePreparedProcessor();
    auto& audio = static_cast<PluginState&> (processor->getAudioState());
    auto& message = static_cast<PluginState&> (processor->getMessageState());

    // Mix 0.4 is set on the message side and carried to the audio copy before any chunk is
    // written.
    message.mix.setValue (0.4f, StateUpdateContext (StateUpdateContext::messageKind));
    processor->getAudioQueue().drain();
    ASSERT_EQ (audio.mix.getValue(), 0.4f);

    struct Case
    {
        const char* name;
        juce::MemoryBlock chunk;
        float mix;
    };
    // An empty chunk loads the construction values, so its mix is 1.0, yet the unsaved members
    // still keep theirs.
    const Case cases[] = {
        { "tree stream", chunkOf (*processor, Format::Binary), 0.4f },
        { "#zip#", chunkOf (*processor, Format::ZippedBinary), 0.4f },
        { "XML", chunkOf (*processor, Format::Xml), 0.4f },
        { "#zipFile#", chunkOf (*processor, Format::ZippedXml), 0.4f },
        { "legacy bank", legacyBank(), 0.5f },
        { "empty chunk", {}, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Mix 0.9 makes each load visible. The unsaved members are set on the message copy and the
        // queues are drained, then they are set again directly on the audio copy.
        message.mix.setValue (0.9f, StateUpdateContext (StateUpdateContext::messageKind));
        setUnsaved (message, StateUpdateContext::messageKind);
        processor->getAudioQueue().drain();
        processor->getUiQueue()->drain();
        setUnsaved (audio, StateUpdateContext::audioKind);
        processor->getUiQueue()->drain();
        ASSERT_EQ (audio.mix.getValue(), 0.9f);
        expectUnsavedKept (audio, "audio before");
        expectUnsavedKept (message, "message before");

        // Every case, the empty chunk included, must load successfully.
        ASSERT_TRUE (processor->loadState (c.chunk.getData(), (int) c.chunk.getSize()));
        processor->getAudioQueue().drain();
        processor->getUiQueue()->drain();

        EXPECT_EQ (message.mix.getValue(), c.mix);
        EXPECT_EQ (audio.mix.getValue(), c.mix);
        expectUnsavedKept (message, "message");
        expectUnsavedKept (audio, "audio");
    }
}
} // namespace
} // namespace lullspan::LoadKeepsUnsavedMembersTest
