/*
 * Tests ProductFactoryBase through MinimalFactory, a subclass that hands createProductInfo to the
 * base and stubs every override. The first test checks the default stereo input and output bus
 * layout and that the base hands back the same objects on each call. The second test registers one
 * probe service in each domain. Each probe reads the product name through the factory in its
 * destructor. The test then checks the order in which destroying the factory closes the domains.
 */
#include "core/product/ProductFactoryBase.h"

#include "core/state/plugin/PluginStateBase.h"

#include <gtest/gtest.h>

namespace lullspan::ProductFactoryBaseTest
{
namespace
{
struct MinimalFactory final : ProductFactoryBase
{
    MinimalFactory() : ProductFactoryBase (createProductInfo()) {}

    // Aborts because there is no object to return a reference to. No test in this file calls it.
    const AbstractDocumentConverterWrapper& getDocumentConverter() const override { std::abort(); }
    std::unique_ptr<PluginStateBase> createState() override { return nullptr; }
    juce::String getStateVersion() const override { return "1"; }
    juce::String getStateTypeHash() const override { return {}; }
    // One known state version with an empty entry, the least the base can be given.
    VersionList getStateVersions() const override { return { { "1", {} } }; }
    const TypeDescriptor& getStateTypeDescriptor() const override { std::abort(); }
};

TEST (ProductFactoryBase, TheBusLayoutIsStereoInAndOutMadeOnce)
{
    MinimalFactory factory;
    const auto& layout = factory.getBusesProperties();
    ASSERT_EQ (layout.inputLayouts.size(), 1);
    ASSERT_EQ (layout.outputLayouts.size(), 1);
    EXPECT_EQ (layout.inputLayouts[0].busName, "Input");
    EXPECT_EQ (layout.outputLayouts[0].busName, "Output");
    EXPECT_EQ (layout.inputLayouts[0].defaultLayout, juce::AudioChannelSet::stereo());
    EXPECT_EQ (layout.outputLayouts[0].defaultLayout, juce::AudioChannelSet::stereo());
    EXPECT_TRUE (layout.inputLayouts[0].isActivatedByDefault);
    // The same address on a second call shows the layout is built once and then kept.
    EXPECT_EQ (&factory.getBusesProperties(), &layout);
    // getProductInfo also returns the one stored description, not a fresh copy.
    EXPECT_EQ (&factory.getProductInfo(), &factory.getProductInfo());
    EXPECT_EQ (factory.getProductInfo().parameterCount, 48);
}

TEST (ProductFactoryBase, DomainsCloseNewestLevelFirstWhileTheDescriptionStillExists)
{
    struct Probe : Service
    {
        Probe (const ProductFactoryBase& f, std::vector<juce::String>& j, juce::String n)
            : factory (f), journal (j), name (std::move (n))
        {
        }
        // Reading productName needs the factory's ProductInfo to be still alive when the probe is
        // destroyed.
        ~Probe() override { journal.push_back (name + " " + factory.getProductInfo().productName); }

        const ProductFactoryBase& factory;
        std::vector<juce::String>& journal;
        juce::String name;
    };

    std::vector<juce::String> journal;
    {
        auto factory = std::make_unique<MinimalFactory>();
        // Registered oldest to newest as shared, audio, message, editor.
        for (auto [domain, name] : { std::pair { ServiceDomain::Shared, "shared" }, std::pair { ServiceDomain::Audio, "audio" },
                                     std::pair { ServiceDomain::Message, "message" }, std::pair { ServiceDomain::Editor, "editor" } })
            factory->addService (domain, std::make_unique<Probe> (*factory, journal, name));
    }
    // Domains close in the reverse of that order, and every probe still reads the product name, so
    // the description outlives all domains.
    EXPECT_EQ (journal, (std::vector<juce::String> { "editor Lullspan", "message Lullspan", "audio Lullspan", "shared Lullspan" }));
}
} // namespace
} // namespace lullspan::ProductFactoryBaseTest
