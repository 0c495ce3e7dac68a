/*
 * Gives tests and fuzzers the product's real state transmitter, built on the factory member. The
 * constructor makes sure user texts are loaded before the transmitter exists. write copies the
 * given values into a fresh state and serializes that state; load forwards raw bytes. changeAll
 * and differenceInStoredMembers work as a pair for round-trip checks: one moves the stored
 * members, the other names the first member that no longer matches.
 */
#include "testkit/ProductDocuments.h"

#include "texts/Texts.h"

namespace lullspan::test
{

ProductDocumentFactory::ProductDocumentFactory() : AbstractProductFactory (createProductInfo())
{
    // Registers the factory itself under the "ProductFactoryBase" name in the shared domain, so
    // lookups for that service reach this factory.
    addServiceRef<ProductFactoryBase> (ServiceDomain::Shared, *this, "ProductFactoryBase");
}

ProductDocuments::ProductDocuments()
{
    // The messages of a load are user texts.
    if (! Texts::instance().isLoaded())
        Texts::instance().setSource (TextSource {}, false);

    // Created only after the texts check above, and from the factory member, so the factory is
    // constructed by this point.
    transmitter = std::make_unique<PluginStateTransmitter> (factory);
}

std::unique_ptr<PluginState> ProductDocuments::newState()
{
    return std::make_unique<PluginState> (factory);
}

juce::MemoryBlock ProductDocuments::write (PluginStateTransmitter::Format format, const PluginState& values, juce::String programName)
{
    // A fresh state from the same factory, so the document holds only what is copied into it from
    // values.
    std::shared_ptr<PluginStateBase> state = newState();
    StateUpdateContext context;
    // Copies every value through the direct modifier, using a default-constructed update context.
    state->getDirectModifier().copyFrom (values, context);

    juce::MemoryBlock block;
    // The request writes into block, which is returned once the transmitter's write has filled it.
    PluginStateTransmitter::WriteRequest request (block, state);
    request.format = format;
    request.programName = std::move (programName);
    transmitter->write (request);
    return block;
}

PluginStateLoader::Result ProductDocuments::load (const void* data, size_t size, LoadingRequester requester)
{
    PluginStateLoader::Request request;
    request.data = data;
    request.size = (int32_t) size;
    request.requester = requester;
    return transmitter->load (request);
}

void ProductDocuments::changeAll (PluginState& state)
{
    // Sets the same ten members that differenceInStoredMembers compares. A round trip that drops
    // any one of them therefore shows up as a named difference.
    state.powerOn.setValue (false);
    state.loopLength.setValue (Defs::LfoLength::twoBars);
    state.mode.setValue (Defs::Mode::four);
    state.fadeIn.setValue (Defs::FadeTime::sixteenBars);
    state.fadeOut.setValue (Defs::FadeTime::instant);
    state.smoothLength.setValue (0.123f);
    state.splitLow.setValue (0.3f);
    state.splitHigh.setValue (0.7f);
    state.soloBand.setValue (true);
    state.mix.setValue (0.4f);
}

juce::String ProductDocuments::differenceInStoredMembers (const PluginState& a, const PluginState& b)
{
    // Compares with ==, so float members must match exactly. Returns the member's name on a
    // mismatch, or an empty text when the values are equal.
    auto differs = [] (const char* name, auto x, auto y) -> juce::String
    {
        return x == y ? juce::String() : juce::String (name);
    };

    // All ten comparisons run first into the initializer list; the loop then returns the first
    // non-empty name in list order. For example, if mode and mix both differ, the result is
    // "mode".
    for (const auto& difference : {
             differs ("powerOn", a.powerOn.getValue(), b.powerOn.getValue()),
             differs ("loopLength", a.loopLength.getValue(), b.loopLength.getValue()),
             differs ("mode", a.mode.getValue(), b.mode.getValue()),
             differs ("fadeIn", a.fadeIn.getValue(), b.fadeIn.getValue()),
             differs ("fadeOut", a.fadeOut.getValue(), b.fadeOut.getValue()),
             differs ("smoothLength", a.smoothLength.getValue(), b.smoothLength.getValue()),
             differs ("splitLow", a.splitLow.getValue(), b.splitLow.getValue()),
             differs ("splitHigh", a.splitHigh.getValue(), b.splitHigh.getValue()),
             differs ("soloBand", a.soloBand.getValue(), b.soloBand.getValue()),
             differs ("mix", a.mix.getValue(), b.mix.getValue()),
         })
    {
        if (difference.isNotEmpty())
            return difference;
    }

    // Empty means all ten compared members are equal.
    return {};
}

} // namespace lullspan::test
