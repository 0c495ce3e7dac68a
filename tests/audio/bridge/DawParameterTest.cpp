/*
 * Tests the bridge between host parameters and the product's states. A DawParameterHandler creates
 * one host parameter per audio-domain state; a host setValue posts a task from the Audio-domain
 * DawParameterUpdateFactory into the audio queue, and the state changes only when that queue
 * drains. Message-domain copies, found through the node-index lambda, report editor changes back
 * to the host as gestures and hold the parameter against automation for a while. The fixture's
 * order matters: the factory is registered before the handler is built, and the processor and
 * message nodes are set before any parameter is created.
 */
#include "audio/bridge/DawParameter.h"
#include "audio/bridge/DawParameterHandler.h"
#include "audio/bridge/DawParameterUpdateFactory.h"
#include "audio/state/StateTypes.h"
#include "core/services/ServiceProvider.h"
#include "core/tasks/TaskQueue.h"
#include "product/state/ProductStates.h"
#include "product/state/values/ParameterQuantification.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::DawParameterTest
{
namespace
{
// The same shared Legacy instance from the provider is handed to the handler in every fixture.
const AbstractQuantification& legacyRule()
{
    return ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance();
}

// Holds the parameters so that gestures and host notifications have a
// processor to go through, as in a host.
class ParameterHost : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    // Does nothing: these tests send no audio through the host, only parameter traffic.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// What the host hears from a parameter.
struct HostLog : juce::AudioProcessorParameter::Listener
{
    // The index is ignored, so both parameters log into one list. Values are formatted to three
    // decimals, so 0.4 is logged as "value 0.400".
    void parameterValueChanged (int, float v) override { events.push_back ("value " + juce::String (v, 3)); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

    // Host notifications from both parameters, in the order they arrived.
    std::vector<juce::String> events;
};

// An audio-domain and a message-domain copy of two leaves, numbered alike,
// with the "audio" queue and the host-parameter factory.
struct BridgeFixture : ::testing::Test
{
    // The raw pointer is kept before ownership moves into the queue, so it stays valid for as long
    // as the queue lives. The factory must be a registered service before the handler is
    // constructed from the provider.
    BridgeFixture()
    {
        auto owned = std::make_unique<DawParameterUpdateFactory> (48);
        factory = owned.get();
        provider.addServiceRef (ServiceDomain::Audio, *factory);
        audioQueue.addTaskFactory (std::move (owned));

        // Each audio copy and its message copy share a node index. The handler resolves a
        // parameter's message copy by that index through the lambda below.
        audioMix.setNodeIndex (13);
        uiMix.setNodeIndex (13);
        audioLoop.setNodeIndex (2);
        uiLoop.setNodeIndex (2);

        handler = std::make_unique<DawParameterHandler> (provider, legacyRule());
        handler->setProcessor (&host);
        // Any index other than 13 or 2 has no message copy, so a state with node index 40 maps to
        // no parameter.
        handler->setMessageNodes ([this] (int index) -> StateModel*
                                  {
                                      if (index == 13)
                                          return &uiMix;
                                      if (index == 2)
                                          return &uiLoop;
                                      return nullptr;
                                  });
        // The placeholder takes host slot 0, so Mix gets index 1 and Loop Length gets index 2.
        handler->createPlaceholder ("X (Reserved)");
        mix = &handler->createParameter ("Mix", audioMix);
        loop = &handler->createParameter ("Loop Length", audioLoop);
        mix->addListener (&log);
        loop->addListener (&log);
    }

    // Listeners are removed in the destructor body, because the members are destroyed after it and
    // log, declared last, goes first.
    ~BridgeFixture() override
    {
        mix->removeListener (&log);
        loop->removeListener (&log);
    }

    ServiceProvider provider;
    TaskQueue audioQueue { 200 };
    DawParameterUpdateFactory* factory = nullptr;
    // Starting at 1.0 gives Mix a default value of 1.0.
    FloatState audioMix { 1.0f };
    FloatState uiMix { 1.0f };
    // The sixteenth is the first of nine loop lengths, so Loop's default value is 0.0.
    LoopLengthState audioLoop { Defs::LfoLength::sixteenth };
    LoopLengthState uiLoop { Defs::LfoLength::sixteenth };
    ParameterHost host;
    // Declared after the states and the host, so the handler is destroyed before anything it
    // points at.
    std::unique_ptr<DawParameterHandler> handler;
    // These point at the parameters that createParameter returns and are valid for the fixture's
    // lifetime.
    DawParameter* mix = nullptr;
    DawParameter* loop = nullptr;
    HostLog log;
};

TEST_F (BridgeFixture, DescribesItselfToTheHost)
{
    // Three slots: the placeholder plus the two bound parameters.
    EXPECT_EQ (host.getParameters().size(), 3);
    EXPECT_EQ (mix->getIndex(), 1);
    EXPECT_EQ (handler->getCount(), 3);

    auto* placeholder = dynamic_cast<DawParameter*> (host.getParameters()[0]);
    ASSERT_NE (placeholder, nullptr);
    EXPECT_FALSE (placeholder->isAutomatable());
    EXPECT_TRUE (mix->isAutomatable());

    EXPECT_EQ (mix->getName (100), "Mix");
    // Names are cut to the requested length; a length of 0 gives an empty name.
    EXPECT_EQ (mix->getName (2), "Mi");
    EXPECT_EQ (mix->getName (0), "");
    EXPECT_EQ (loop->getName (4), "Loop");

    EXPECT_EQ (loop->getNumSteps(), 9);
    EXPECT_TRUE (loop->isDiscrete());
    // Continuous parameters, and the placeholder, keep the host's default step count.
    EXPECT_EQ (mix->getNumSteps(), 2147483647);
    EXPECT_FALSE (mix->isDiscrete());
    EXPECT_EQ (placeholder->getNumSteps(), 2147483647);

    EXPECT_EQ (mix->getLabel(), "");
}

TEST_F (BridgeFixture, TextsAreTwoDecimalNumbersAndTypedNumbersMapBack)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The text always has two decimals, whatever maximum length is asked for. For example 0.333
    // gives "0.33", which maps back to within 0.005.
    for (const auto& c : { Case { 0.5f, "0.50" }, Case { 0.333f, "0.33" }, Case { 0.0f, "0.00" }, Case { 1.0f, "1.00" } })
    {
        EXPECT_EQ (mix->getText (c.value, 2), c.text);
        EXPECT_EQ (mix->getText (c.value, 100), c.text);
        EXPECT_NEAR (mix->getValueForText (c.text), c.value, 0.005f) << c.text;
    }
    // Surrounding spaces are trimmed, and numbers outside the range are clamped: 7 gives 1.0 and
    // -3 gives 0.0.
    EXPECT_FLOAT_EQ (mix->getValueForText (" 0.25 "), 0.25f);
    EXPECT_FLOAT_EQ (mix->getValueForText ("7"), 1.0f);
    EXPECT_FLOAT_EQ (mix->getValueForText ("-3"), 0.0f);
    // Text that is no number leaves the value where it is.
    EXPECT_FLOAT_EQ (mix->getValueForText ("loud"), mix->getValue());
    EXPECT_FLOAT_EQ (mix->getValueForText (""), mix->getValue());
}

TEST_F (BridgeFixture, StepNamesMapToTheirSteps)
{
    // Nine names for nine steps. "1 Bar" at position 5 maps to 5/9. " 1/8 t " matches "1/8 T"
    // despite the spaces and case, giving 1/9. The last name maps to 1.0 rather than 8/9.
    loop->setValueNames ({ "1/16", "1/8 T", "1/8", "1/4", "1/2", "1 Bar", "2 Bars", "4 Bars", "8 Bars" });
    EXPECT_FLOAT_EQ (loop->getValueForText ("1 Bar"), 5.0f / 9.0f);
    EXPECT_FLOAT_EQ (loop->getValueForText (" 1/8 t "), 1.0f / 9.0f);
    EXPECT_FLOAT_EQ (loop->getValueForText ("8 Bars"), 1.0f);
    // Numbers stay normalised values.
    EXPECT_FLOAT_EQ (loop->getValueForText ("0.5"), 0.5f);
    EXPECT_FLOAT_EQ (loop->getValueForText ("3 Bars"), loop->getValue());
    // Continuous parameters have no step names.
    EXPECT_FLOAT_EQ (mix->getValueForText ("1 Bar"), mix->getValue());

    // By default a stepped parameter takes its state's value texts.
    FadeTimeState audioFade { Defs::FadeTime::fast };
    // With no names set, the parameter uses the fade state's own value texts: "Fast" maps to 1/11
    // and the last text, "16 Bars", to 1.0.
    auto& fade = handler->createParameter ("Fade In", audioFade);
    EXPECT_FLOAT_EQ (fade.getValueForText ("Fast"), 1.0f / 11.0f);
    EXPECT_FLOAT_EQ (fade.getValueForText ("16 Bars"), 1.0f);
}

TEST_F (BridgeFixture, DefaultsAreTheStatesDefaults)
{
    EXPECT_FLOAT_EQ (mix->getDefaultValue(), 1.0f);
    EXPECT_FLOAT_EQ (loop->getDefaultValue(), 0.0f);

    // A state starting at one bar defaults to 5/9, the same value the "1 Bar" text gives.
    LoopLengthState audioBars { Defs::LfoLength::oneBar };
    auto& bars = handler->createParameter ("Bars", audioBars);
    EXPECT_FLOAT_EQ (bars.getDefaultValue(), 5.0f / 9.0f);
}

TEST_F (BridgeFixture, HostValueReachesTheAudioStateAfterTheDrainOnly)
{
    // The parameter's own value changes at once, but the audio state keeps 1.0 until the queue is
    // drained.
    mix->setValue (0.25f);
    EXPECT_FLOAT_EQ (mix->getValue(), 0.25f);
    EXPECT_FLOAT_EQ (audioMix.getValue(), 1.0f);
    audioQueue.drain();
    EXPECT_FLOAT_EQ (audioMix.getValue(), 0.25f);

    // A value of 1.0 lands on the last step, index 8, and 1/9 lands on index 1.
    loop->setValue (1.0f);
    audioQueue.drain();
    EXPECT_EQ (stateIndex (audioLoop), 8);
    loop->setValue (1.0f / 9.0f);
    audioQueue.drain();
    EXPECT_EQ (stateIndex (audioLoop), 1);
}

TEST_F (BridgeFixture, RepeatedAndInvalidHostValuesPostNothing)
{
    // Only the first value posts a task. The same value again, NaN and infinity post nothing and
    // leave the value at 0.5.
    mix->setValue (0.5f);
    EXPECT_EQ (audioQueue.getPendingCount(), 1);
    mix->setValue (0.5f);
    mix->setValue (std::numeric_limits<float>::quiet_NaN());
    mix->setValue (std::numeric_limits<float>::infinity());
    EXPECT_EQ (audioQueue.getPendingCount(), 1);
    EXPECT_FLOAT_EQ (mix->getValue(), 0.5f);
    // Out of range values are held to the range.
    mix->setValue (3.0f);
    EXPECT_FLOAT_EQ (mix->getValue(), 1.0f);
}

TEST_F (BridgeFixture, AutomationBurstIsAppliedOnceWithTheLastValue)
{
    std::vector<float> seen;
    // Every application must arrive with the host-parameter kind.
    auto listener = audioMix.createFunctionListener ([&] (StateUpdateContext c)
                                                     {
                                                         EXPECT_EQ (c.getKind(), StateUpdateContext::hostParameterKind);
                                                         seen.push_back (audioMix.getValue());
                                                     });
    // A hundred values from 0 to 0.495 merge into one queued task. The factory's own pending count
    // stays at zero because nothing is held back.
    for (int i = 0; i < 100; ++i)
        mix->setValue ((float) i / 200.0f);
    // One task waits for the parameter, however many values came.
    EXPECT_EQ (audioQueue.getPendingCount(), 1);
    EXPECT_EQ (factory->getPendingCount(), 0);
    audioQueue.drain();
    ASSERT_EQ (seen.size(), 1u);
    // The last value posted, at i = 99, is 99/200 = 0.495.
    EXPECT_FLOAT_EQ (seen[0], 99.0f / 200.0f);
    EXPECT_EQ (factory->getPendingCount(), 0);
}

TEST_F (BridgeFixture, DrainingAndPostingFromThePoolAllocateNothing)
{
    // The first post and drain run before the counter starts, so any first-use allocation is
    // excluded. After that, 50 rounds on both parameters must allocate nothing.
    mix->setValue (0.1f); // warm up
    audioQueue.drain();
    test::AllocationCounter counter;
    for (int i = 0; i < 50; ++i)
    {
        mix->setValue (0.2f + (float) i * 0.01f);
        loop->setValue ((float) (i % 9) / 9.0f);
        audioQueue.drain();
    }
    EXPECT_EQ (counter.count(), 0u);
}

TEST_F (BridgeFixture, EditorChangeIsReportedAsOneStepGestureAndHoldsHostValues)
{
    // A message-kind change made outside a gesture is reported as a one-step gesture: begin,
    // value, end.
    uiMix.setNormalised (0.4f, StateUpdateContext (StateUpdateContext::messageKind));
    const std::vector<juce::String> expected { "begin", "value 0.400", "end" };
    EXPECT_EQ (log.events, expected);
    EXPECT_FLOAT_EQ (mix->getValue(), 0.4f);
    // The echo of the reported value posted nothing back.
    EXPECT_EQ (audioQueue.getPendingCount(), 0);

    // Automation arriving now stays pending while the hold lasts.
    const auto now = juce::Time::getApproximateMillisecondCounter();
    // While the hold lasts, a host value such as 0.9 is left pending in the factory, and a drain
    // does not apply it. applyPending with a time past getHoldUntil applies it.
    EXPECT_TRUE (mix->isHeldAt (now));
    mix->setValue (0.9f);
    audioQueue.drain();
    EXPECT_FLOAT_EQ (audioMix.getValue(), 1.0f);
    EXPECT_TRUE (factory->isPending (mix->getIndex()));

    // After the hold the latest value is applied.
    factory->applyPending (mix->getHoldUntil() + 1);
    EXPECT_FLOAT_EQ (audioMix.getValue(), 0.9f);
    EXPECT_FALSE (factory->isPending (mix->getIndex()));
}

TEST_F (BridgeFixture, DragIsOneGestureWithValueReports)
{
    // Inside an explicit gesture, each change is reported as a value between a single begin and a
    // single end.
    uiMix.beginGesture();
    uiMix.setNormalised (0.3f, StateUpdateContext (StateUpdateContext::messageKind));
    uiMix.setNormalised (0.2f, StateUpdateContext (StateUpdateContext::messageKind));
    uiMix.endGesture();
    const std::vector<juce::String> expected { "begin", "value 0.300", "value 0.200", "end" };
    EXPECT_EQ (log.events, expected);
}

TEST_F (BridgeFixture, GestureEndWithoutBeginSendsNothing)
{
    // An end with no matching begin is dropped.
    uiMix.endGesture();
    EXPECT_TRUE (log.events.empty());
    uiMix.beginGesture();
    uiMix.endGesture();
    const std::vector<juce::String> expected { "begin", "end" };
    EXPECT_EQ (log.events, expected);
}

TEST_F (BridgeFixture, HostAndLoadChangesOfTheMessageCopy)
{
    // A change that came from a host parameter is not reported back.
    uiMix.setNormalised (0.7f, StateUpdateContext (StateUpdateContext::hostParameterKind));
    EXPECT_TRUE (log.events.empty());

    // A load is reported without gesture marks and ends any hold.
    uiMix.setNormalised (0.6f, StateUpdateContext (StateUpdateContext::messageKind));
    log.events.clear();
    ASSERT_TRUE (mix->isHeldAt (juce::Time::getApproximateMillisecondCounter()));
    uiLoop.setIndex (4, StateUpdateContext (StateUpdateContext::loadKind));
    uiMix.setNormalised (0.5f, StateUpdateContext (StateUpdateContext::loadKind));
    const std::vector<juce::String> expected { "value 0.444", "value 0.500" };
    EXPECT_EQ (log.events, expected);
    EXPECT_FALSE (mix->isHeldAt (juce::Time::getApproximateMillisecondCounter()));
    EXPECT_EQ (audioQueue.getPendingCount(), 0);
}

TEST_F (BridgeFixture, BindingAndTakingTheStateValueReportNothing)
{
    // Changes with an empty context, copied in by takeStateValue, neither notify the host nor post
    // tasks. Loop index 8 reads back as 1.0.
    audioMix.setNormalised (0.3f, {});
    mix->takeStateValue();
    EXPECT_FLOAT_EQ (mix->getValue(), 0.3f);
    audioLoop.setIndex (8, {});
    loop->takeStateValue();
    EXPECT_FLOAT_EQ (loop->getValue(), 1.0f);
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (audioQueue.getPendingCount(), 0);
}

TEST_F (BridgeFixture, FindsTheParameterOfAState)
{
    // Either copy of a state finds its parameter: uiLoop gives 2. Null and unbound states give
    // nothing, and no bypass parameter exists here.
    EXPECT_EQ (handler->findParameterForState (&audioMix), std::optional<int> (1));
    EXPECT_EQ (handler->findParameterForState (&uiLoop), std::optional<int> (2));
    EXPECT_EQ (handler->findParameterForState (nullptr), std::nullopt);
    FloatState unbound { 0.5f };
    unbound.setNodeIndex (40);
    EXPECT_EQ (handler->findParameterForState (&unbound), std::nullopt);
    EXPECT_EQ (handler->getBypassParameterIndex(), std::nullopt);
}

TEST_F (BridgeFixture, HoldSurvivesTheMillisecondCounterWrap)
{
    struct Case
    {
        std::uint32_t changedAt;
        std::uint32_t now;
        bool held;
    };
    // The first three rows put the end of the hold at 1200 ms, since 2200 - 1000 = 1200.
    // Differences are taken unsigned across the wrap: 0xffffff00 - 0xfffffd00 = 512, which is
    // still held; 0x200 - 0xfffffd00 = 1280, which is not; 0x10 - 0xfffff000 = 4112, which is not.
    const Case cases[] = {
        { 1000, 1000, true },
        { 1000, 2199, true },
        { 1000, 2200, false },
        { 0xfffffd00u, 0xffffff00u, true },  // the hold ends after the wrap
        { 0xfffffd00u, 0x00000200u, false }, // and is over after it
        { 0xfffff000u, 0x00000010u, false }, // a hold set before the wrap never freezes the parameter
    };
    for (const auto& c : cases)
    {
        // The reported value alternates between 0.1 and 0.9, so every report is a real change and
        // restarts the hold at changedAt.
        mix->reportStateChange (StateUpdateContext (StateUpdateContext::messageKind), mix->getValue() > 0.5f ? 0.1f : 0.9f,
                                c.changedAt);
        EXPECT_EQ (mix->isHeldAt (c.now), c.held) << std::hex << c.changedAt << " " << c.now;

        // After markPending, applyPending at now leaves the value pending exactly when it is held.
        // The call at changedAt + holdMilliseconds clears it before the next row.
        factory->markPending (*mix);
        factory->applyPending (c.now);
        EXPECT_EQ (factory->isPending (mix->getIndex()), c.held);
        factory->applyPending (c.changedAt + DawParameter::holdMilliseconds);
    }
}

} // namespace
} // namespace lullspan::DawParameterTest
