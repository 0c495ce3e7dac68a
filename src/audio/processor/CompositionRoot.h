#pragma once

namespace lullspan
{
class ProductFactoryBase;

// How an instance's services come to exist, domain by domain, in a fixed
// order: later services look earlier ones up. The message domain is then
// filled by the product factory itself (ProductFactoryBase::initMessageDomain).
namespace CompositionRoot
{
    // Preferences, the audio context, host information, file paths and
    // state environments, the shared events, the worker handler, the
    // built-in texts (once per process), the update check, then the
    // product's shared services. Registers the factory as
    // "ProductFactoryBase" first.
    void buildSharedDomain (ProductFactoryBase& factory);

    // The audio copy of the state with its environment, dispatcher and update
    // factory, the audio events, the host-parameter factory and handler, the
    // "audio" and "iaudio" queues, then the product's audio services.
    void buildAudioDomain (ProductFactoryBase& factory);
} // namespace CompositionRoot
} // namespace lullspan
