/*
 * Builds and caches the base plug-in state's type description, and releases the installed modifier
 * when a state is destroyed.
 */
#include "core/state/plugin/PluginStateBase.h"

#include "core/state/descriptors/ClassDescriptorBuilder.h"

namespace lullspan
{
PluginStateBase::PluginStateBase (const ServiceProvider& registry) : ServiceProviderCarrier (registry) {}

PluginStateBase::~PluginStateBase()
{
    releaseInstalledModifier();
}

std::unique_ptr<ComplexStateModelDescriptor<PluginStateBase>> PluginStateBase::buildBaseDescriptor()
{
    return ClassDescriptorBuilder<PluginStateBase, ComplexStateModelDescriptor<PluginStateBase>> ("PluginState")
        .member ("metaData", &PluginStateBase::metaData, PluginStateMetaData::getDescriptor())
        .build();
}

const TypeDescriptor& PluginStateBase::getTypeDescriptor() const
{
    // Built once, on the first call, and shared by every instance; the static initialisation is
    // thread-safe under the language rules.
    static const auto instance = buildBaseDescriptor();
    return *instance;
}
} // namespace lullspan
