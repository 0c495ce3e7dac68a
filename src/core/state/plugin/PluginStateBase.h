#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "core/state/descriptors/ComplexStateModelDescriptor.h"
#include "core/state/metadata/PluginStateMetaData.h"
#include "core/state/model/ComplexStateModel.h"

#include <memory>

namespace lullspan
{
class FloatState;

// The framework's base of every plug-in state: a complex state with the
// metadata member, registered as "PluginStateBase" in the audio and in the
// message domain (one copy each). The product's state derives from it and
// adds its parameter members after "metaData".
class PluginStateBase : public ComplexStateModel, public ServiceProviderCarrier, public Service
{
public:
    explicit PluginStateBase (const ServiceProvider& registry);
    ~PluginStateBase() override;

    PluginStateMetaData metaData;

    // The base's own description: type name "PluginState", one member "metaData".
    const TypeDescriptor& getTypeDescriptor() const override;

    // A fresh build of that description, for a derived state's description
    // to take its members over.
    static std::unique_ptr<ComplexStateModelDescriptor<PluginStateBase>> buildBaseDescriptor();

    // Plug-in states are copied through the product factory, never cloned.
    std::unique_ptr<ComplexStateModel> createNew() const override { return nullptr; }

    // The output volume member the processor applies last.
    virtual FloatState& getMainVolumeState() = 0;
};
} // namespace lullspan
