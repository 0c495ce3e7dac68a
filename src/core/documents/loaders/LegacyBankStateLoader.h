#pragma once

#include "core/documents/loaders/PluginStateLoader.h"
#include "core/services/ServiceProviderCarrier.h"

namespace lullspan
{

class AbstractDocumentConverterWrapper;
class PluginStateTransmitter;
class ProductFactoryBase;

/** Loads the earlier product generation's binary records: a bank record
    (version word and one program) or a single program record. The record
    is brought to the current record version and turned into a document of
    the current version by the state type's "Legacy" version.

    Accepts chunks of at least four bytes whose leading little-endian
    integer is at most the converter's current version; a record whose
    version is unknown or which is shorter than its record size fails with
    the user text for data that is no preset or damaged
    (errorPresetFailedToLoadBinaryData), followed by the detail. No byte
    past the chunk is read. */
class LegacyBankStateLoader final : public ServiceProviderCarrier, public PluginStateLoader
{
public:
    LegacyBankStateLoader (const ServiceProvider& providerToUse,
                           ProductFactoryBase& factory,
                           const AbstractDocumentConverterWrapper& converter,
                           PluginStateTransmitter& owner);

    bool canLoad (const Request& request) override;
    Result load (const Request& request) override;

private:
    ProductFactoryBase& productFactory;
    const AbstractDocumentConverterWrapper& documentConverter;
    PluginStateTransmitter& transmitter;
};

} // namespace lullspan
