/*
 * Checks how reportResult turns a load result into running values and responder events. A clean
 * load replaces the running values, clears the dirty flag and sends one message. A load with
 * missing fields still applies, but sends one error event with the listed errors and warnings
 * before the success message. An unreadable document returns false and leaves the running state
 * untouched.
 */
#include "core/documents/support/TransmitterFixture.h"

#include "texts/Texts.h"

namespace lullspan::test::PluginStateTransmitterReportTest
{
namespace
{

using Format = PluginStateTransmitter::Format;
using PluginStateTransmitterReport = TransmitterFixture;

TEST_F (PluginStateTransmitterReport, ASuccessfulLoadReplacesTheRunningValuesAndSaysSo)
{
    auto values = newState();
    changeAll (*values);
    const auto document = write (Format::ZippedBinary, *values);
    StateUpdateContext context;
    // Resets the running state to defaults and then marks it dirty, so the test can show that a
    // successful load clears the flag.
    running().getDirectModifier().copyFrom (*newState(), context);
    running().metaData.pluginStateDirty.setValue (true);
    running().volume.setValue (0.75f);

    auto result = load (document);
    EXPECT_TRUE (transmitter->reportResult (result));

    // These are the values changeAll put into the written state, so they can only have come from
    // the document.
    EXPECT_EQ (running().level.getValue(), 0.8125f);
    EXPECT_EQ (running().colour.getValue(), Colour::blue);
    EXPECT_FALSE (running().enabled.getValue());
    EXPECT_FALSE (running().metaData.pluginStateDirty.getValue());

    ASSERT_EQ (responder.received.size(), 1u);
    EXPECT_EQ (responder.received[0].id, EventId::Message);
    EXPECT_EQ (responder.received[0].text, Texts::instance().loadPresetSuccess.getText());
}

TEST_F (PluginStateTransmitterReport, ErrorLinesFollowTheHeadlineInOneEvent)
{
    auto tree = juce::ValueTree::fromXml (write (Format::Xml, *newState()).toString());
    // Dropping the level and colour children makes the loader report each of them as an expected
    // field that is missing.
    tree.removeChild (tree.getChildWithProperty ("id", "level"), nullptr);
    tree.removeChild (tree.getChildWithProperty ("id", "colour"), nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);

    // Missing members do not stop the load: the lines come in one error
    // event, the success message after it.
    running().level.setValue (0.5f);
    auto result = load (out.getMemoryBlock());
    // The added warning shows up in the "Warnings:" section of the error text after the two
    // errors.
    result.warnings.add ("careful");
    EXPECT_TRUE (transmitter->reportResult (result));
    // The document had no level, so the loaded state keeps the default 0.25, and that still
    // replaces the running 0.5.
    EXPECT_EQ (running().level.getValue(), 0.25f);

    ASSERT_EQ (responder.received.size(), 2u);
    EXPECT_EQ (responder.received[0].id, EventId::Error);
    // The headline is followed by an "Errors:" block and then a "Warnings:" block, one "- " line
    // per entry, each block ending with a blank line.
    EXPECT_EQ (responder.received[0].text,
               Texts::instance().errorPresetFailedToLoadHeadline.getText()
                   + "\nErrors:\n- TestState expects field level\n- TestState expects field colour\n\nWarnings:\n- careful\n\n");
    EXPECT_EQ (responder.received[1].id, EventId::Message);
    EXPECT_EQ (responder.received[1].text, Texts::instance().loadPresetSuccess.getText());
}

TEST_F (PluginStateTransmitterReport, AFailedLoadLeavesTheRunningStateAlone)
{
    changeAll (running());
    // These 11 bytes are the binary marker "TestState\0" plus one stray byte, so no tree can be
    // read from them.
    const juce::MemoryBlock garbage ("TestState\0\x05", 11);

    auto result = load (garbage);
    EXPECT_FALSE (transmitter->reportResult (result));

    // The value set by changeAll survives, which shows the failed result was not applied.
    EXPECT_EQ (running().level.getValue(), 0.8125f);
    ASSERT_EQ (responder.received.size(), 1u);
    EXPECT_EQ (responder.received[0].id, EventId::Error);
    EXPECT_TRUE (responder.received[0].text.contains ("ValueTree invalid."));
}

} // namespace
} // namespace lullspan::test::PluginStateTransmitterReportTest
