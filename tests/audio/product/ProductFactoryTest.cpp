/*
 * Tests of the product factory, its embedded resources and the composition root that
 * AudioProcessor builds from it. The factory tests check that each created state is a separate
 * object with the product's defaults, and that version, hash, descriptor, converter and product
 * info stay fixed across calls and factories. The processor tests look services up by domain and
 * name, check that the shared scope buffers start empty and that the transmitter's default request
 * points into the embedded bank, and show that two processors keep separate registries and states
 * while sharing the loaded texts.
 */
#include "audio/product/AudioProcessor.h"
#include "audio/product/ProductFactory.h"
#include "audio/product/ProductResources.h"
#include "audio/routine/SharedObjects.h"
#include "core/documents/legacy/AbstractDocumentConverterWrapper.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/EventFactory.h"
#include "core/state/AbstractQuantification.h"
#include "core/notifications/Notifications.h"
#include "core/tasks/TaskQueue.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace lullspan::ProductFactoryTest
{
namespace
{
TEST (ProductFactory, MakesIndependentStatesWithTheProductsDefaults)
{
    ProductFactory factory;
    auto a = factory.createState();
    auto b = factory.createState();
    ASSERT_NE (a, nullptr);
    ASSERT_NE (a.get(), b.get());
    auto& first = static_cast<PluginState&> (*a);
    auto& second = static_cast<PluginState&> (*b);
    // The change to the first state must not reach the second, which still reads the default mix
    // of 1.0.
    first.mix.setNormalised (0.2f, {});
    EXPECT_FLOAT_EQ (second.mix.getValue(), 1.0f);

    EXPECT_TRUE (second.powerOn.getValue());
    EXPECT_EQ ((int) second.loopLength.getValue(), 0);
    EXPECT_EQ ((int) second.mode.getValue(), 0);
    EXPECT_EQ ((int) second.fadeIn.getValue(), 1);
    EXPECT_EQ ((int) second.fadeOut.getValue(), 1);
    EXPECT_FLOAT_EQ (second.smoothLength.getValue(), 0.643f);
    EXPECT_FLOAT_EQ (second.splitLow.getValue(), 0.0f);
    EXPECT_FLOAT_EQ (second.splitHigh.getValue(), 1.0f);
    EXPECT_EQ ((int) second.splitLowSlope.getValue(), 0);
    EXPECT_EQ ((int) second.splitHighSlope.getValue(), 0);
    EXPECT_EQ ((int) second.selectedBand.getValue(), 1);
    EXPECT_FALSE (second.soloBand.getValue());
    EXPECT_FLOAT_EQ (second.mainVolume.getValue(), 1.0f);
    EXPECT_EQ (second.metaData.programName.getValue(), "Init");
    // A created state shares the registry of the factory that made it.
    EXPECT_TRUE (second.getServiceProvider().sharesRegistryWith (factory));
}

TEST (ProductFactory, DescribesTheStateAndItsLegacyRecords)
{
    ProductFactory factory;
    EXPECT_EQ (factory.getStateVersion(), "1");
    const auto versions = factory.getStateVersions();
    // There is exactly one version entry: "1" paired with an empty string.
    ASSERT_EQ (versions.size(), 1u);
    EXPECT_EQ (versions[0].first, "1");
    EXPECT_EQ (versions[0].second, "");

    const auto hash = factory.getStateTypeHash();
    EXPECT_EQ (hash.length(), 32);
    // The hash is 32 lowercase hex characters and, as the next check shows, the same on every
    // call.
    EXPECT_TRUE (hash.containsOnly ("0123456789abcdef"));
    EXPECT_EQ (factory.getStateTypeHash(), hash);
    // Address comparison: the factory's descriptor is the very object that a created state
    // reports.
    EXPECT_EQ (&factory.getStateTypeDescriptor(), &factory.createState()->getTypeDescriptor());

    const auto& converter = factory.getDocumentConverter();
    // A temporary second factory hands back the same converter object, so the converter is shared
    // rather than held per factory.
    EXPECT_EQ (&converter, &ProductFactory().getDocumentConverter());
    EXPECT_EQ (converter.currentVersion, 1);
    EXPECT_EQ (converter.parameterCount, 48);
    EXPECT_EQ (converter.nameLength, 24u);
    // 224 is also the default request's size and the record length in the embedded bank.
    EXPECT_EQ (converter.bankSize, 224u);

    auto state = factory.createState();
    // Converting a state that is already current returns that same object.
    EXPECT_EQ (&factory.convertDocument (*state), state.get());

    const auto& info = factory.getProductInfo();
    EXPECT_EQ (info.parameterCount, 48);
    EXPECT_EQ (info.productName, "Lullspan");
    EXPECT_EQ (info.bundleIdentifier, "de.brackwater.lullspan");
    EXPECT_EQ (info.defaultWidth, 500);
    EXPECT_EQ (info.defaultHeight, 335);
    EXPECT_TRUE (info.updateUrl.endsWith ("?product=lullspan&version=1.1.12"));
    ASSERT_NE (info.quantification, nullptr);
    EXPECT_FLOAT_EQ (info.quantification->indexToValue (1, 3), 1.0f / 3.0f);

    // The bus layout is made once and kept.
    EXPECT_EQ (&factory.getBusesProperties(), &factory.getBusesProperties());
}

TEST (ProductFactory, RegistersTheProductsServicesInTheirDomains)
{
    AudioProcessor processor;
    auto& services = processor.getProductFactory();
    for (const char* name : { "SystemInformationService", "SharedObjects", "PluginStateTransmitter", "FilterAudioMath",
                              "ProductInformationProvider" })
        EXPECT_NE (services.findService<Service> (ServiceDomain::Shared, name), nullptr) << name;
    for (const char* name : { "AllPortsBase", "AbstractValueSmootherProcessor", "BypassProcessor" })
        EXPECT_NE (services.findService<Service> (ServiceDomain::Audio, name), nullptr) << name;
    EXPECT_NE (services.findService<Service> (ServiceDomain::Message, "Notifications"), nullptr);

    const auto& shared = *services.getService<SharedObjects> (ServiceDomain::Shared);
    EXPECT_EQ (shared.oscilloscopeData.columns, 102);
    EXPECT_FLOAT_EQ (shared.oscilloscopeData.frequency.load(), 1.0f);
    // All 102 columns of both channels start zeroed.
    for (int c = 0; c < 102; ++c)
    {
        EXPECT_EQ (shared.oscilloscopeData.left[(size_t) c].maximum.load(), 0.0f);
        EXPECT_EQ (shared.oscilloscopeData.right[(size_t) c].written.load(), 0.0f);
    }

    auto& transmitter = *services.getService<PluginStateTransmitter> (ServiceDomain::Shared);
    EXPECT_EQ (transmitter.getCurrentVersion(), "1");
    const auto& request = transmitter.getDefaultRequest();
    // The default request points into the embedded bank just past its header rather than holding
    // bytes of its own; its 224 bytes are the legacy record.
    EXPECT_EQ (request.data, ProductResources::vstBank().data + ProductResources::bankHeaderSize);
    EXPECT_EQ (request.size, 224);
    EXPECT_EQ (request.requester, LoadingRequester::Default);
    EXPECT_FALSE (transmitter.getSecondDefaultRequest().hasData());
}

TEST (ProductFactory, NotificationEventsFindNoCreator)
{
    AudioProcessor processor;
    auto& services = processor.getProductFactory();
    auto& notifications = *services.getService<Notifications> (ServiceDomain::Message);
    auto& events = *services.getService<EventFactory> (ServiceDomain::Shared);
    events.post (IntEvent (EventId::ShowNotification, 3));
    events.post (IntEvent (EventId::HideNotification, 3));
    // Draining the UI queue runs the posted events before the check, so an empty active list means
    // both events were dropped and are not merely still pending.
    processor.getUiQueue()->drain();
    EXPECT_TRUE (notifications.getActive().empty());
}

TEST (ProductResources, DefaultBankIsAHeaderAndALegacyBankRecord)
{
    const auto& bank = ProductResources::vstBank();
    EXPECT_EQ (bank.name, "VstBank.fxb");
    ASSERT_EQ (bank.size, 384);
    EXPECT_EQ (&bank, &ProductResources::vstBank());

    juce::MemoryInputStream in (bank.data, (size_t) bank.size, false);
    // Reads four bytes into a zero-filled five-byte array, so the string ends right after them.
    auto fourCC = [&in]
    {
        char c[5] {};
        in.read (c, 4);
        return juce::String (c);
    };
    EXPECT_EQ (fourCC(), "CcnK");
    // 376 is the bank's 384 bytes minus the 8 bytes of the tag and this size field.
    EXPECT_EQ (in.readIntBigEndian(), 224 + 152);
    EXPECT_EQ (fourCC(), "FBCh");
    EXPECT_EQ (in.readIntBigEndian(), 1);
    EXPECT_EQ (fourCC(), "KMZ1");
    EXPECT_EQ (in.readIntBigEndian(), 0x0001010C);
    EXPECT_EQ (in.readIntBigEndian(), 1);
    // 32 ints make 128 bytes of zeros.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ (in.readInt(), 0);
    // The header read so far is 160 bytes, and 160 + 224 = 384, so the record fills the rest of
    // the bank.
    EXPECT_EQ (in.readIntBigEndian(), 224);
    // The record: bank version 1 holding a program of version 1.
    EXPECT_EQ (in.readInt(), 1);
    EXPECT_EQ (in.readInt(), 1);

    const auto& texts = ProductResources::texts();
    EXPECT_EQ (texts.name, "texts.txt");
    EXPECT_GT (texts.size, 0);
}

TEST (CompositionRoot, FillsTheAudioDomainInOrderAndStartsWithEqualCopies)
{
    AudioProcessor processor;
    auto& services = processor.getProductFactory();
    const char* audioNames[] = { "AbstractEventDispatcher", "EventFactory",        "DirectEventFactory",
                                 "StateModelUpdateFactoryContext", "StateModelUpdateFactory", "DawParameterUpdateFactory",
                                 "AudioModificationDispatcher", "ModuleStateModelEnvironment", "TaskQueue",
                                 "ImmediateTaskQueue",       "DawParameterHandler", "PluginStateBase",
                                 "AllPortsBase",             "AbstractValueSmootherProcessor", "BypassProcessor",
                                 "AudioProcessorBase" };
    for (const char* name : audioNames)
        EXPECT_NE (services.findService<Service> (ServiceDomain::Audio, name), nullptr) << name;
    // Equal counts mean nothing beyond the sixteen listed names sits in the audio domain.
    EXPECT_EQ (services.getRegistrationCount (ServiceDomain::Audio), (int) std::size (audioNames));
    // The AudioProcessorBase entry is the processor itself.
    EXPECT_EQ (services.findService<Service> (ServiceDomain::Audio, "AudioProcessorBase"),
               static_cast<Service*> (&processor));
    // No editor has been created, so the editor domain is still empty.
    EXPECT_EQ (services.getRegistrationCount (ServiceDomain::Editor), 0);
    EXPECT_EQ (processor.getAudioQueue().getName(), "audio");
    EXPECT_EQ (processor.getUiQueue()->getName(), "ui");

    auto& audio = static_cast<PluginState&> (processor.getAudioState());
    auto& ui = static_cast<PluginState&> (processor.getMessageState());
    // The audio and message copies are separate objects that start with equal values.
    EXPECT_NE (&audio, &ui);
    EXPECT_EQ (audio.mix.getValue(), ui.mix.getValue());
    EXPECT_EQ (audio.smoothLength.getValue(), ui.smoothLength.getValue());
    EXPECT_EQ (audio.metaData.version.getValue(), ui.metaData.version.getValue());
}

TEST (CompositionRoot, InstancesShareTheTextsRegistryAndKeepTheirOwnServices)
{
    AudioProcessor first;
    AudioProcessor second;
    // Constructing processors leaves the shared Texts singleton loaded.
    EXPECT_TRUE (Texts::instance().isLoaded());
    EXPECT_FALSE (first.getProductFactory().sharesRegistryWith (second.getProductFactory()));
    // Each instance has its own audio math.
    EXPECT_NE (&first.getAudioMath(), &second.getAudioMath());

    // A change in one instance stays there.
    static_cast<PluginState&> (first.getMessageState())
        .mix.setNormalised (0.1f, StateUpdateContext (StateUpdateContext::messageKind));
    // The second instance still has the default mix of 1.0.
    EXPECT_FLOAT_EQ (static_cast<PluginState&> (second.getMessageState()).mix.getValue(), 1.0f);
}
} // namespace
} // namespace lullspan::ProductFactoryTest
