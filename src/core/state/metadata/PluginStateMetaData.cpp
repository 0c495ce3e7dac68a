/*
 * Builds the process-wide member description of the plug-in metadata node, which names each
 * member, gives the descriptor that reads and writes it and marks the run-time members transient;
 * the node returns it as its type and makes fresh instances through createNew.
 */
#include "core/state/metadata/PluginStateMetaData.h"

#include "core/state/descriptors/ClassDescriptorBuilder.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/leaves/SimpleStateModelDescriptor.h"

namespace lullspan
{
PluginStateMetaData::PluginStateMetaData() = default;

PluginStateMetaData::~PluginStateMetaData()
{
    // The installed modifiers share dispatcher data that listens to this node.
    releaseInstalledModifier();
}

const ComplexStateModelDescriptor<PluginStateMetaData>& PluginStateMetaData::getDescriptor()
{
    static const auto instance = []
    {
        using M = PluginStateMetaData;
        const auto& text = SimpleStateModelDescriptor<juce::String, juce::String>::get();
        const auto& transient = TransientFlag::get();

        // The order listed becomes the member positions ComplexStateModel reads, and each flag
        // call marks the member just before it; requester is written as an int whose read-back
        // value is clamped into 0 to 3 by its constrainValue, so 9 becomes 3.
        return ClassDescriptorBuilder<M, ComplexStateModelDescriptor<M>> ("PluginStateMetaData")
            .member ("version", &M::version, text)
            .member ("productName", &M::productName, text)
            .member ("productVersion", &M::productVersion, text)
            .member ("requester", &M::requester, SimpleStateModelDescriptor<LoadingRequester, int>::get())
            .flag (transient)
            .member ("pluginStateDirty", &M::pluginStateDirty, SimpleStateModelDescriptor<bool, bool>::get())
            .flag (transient)
            .member ("disposer", &M::disposer, ActiveZoneDisposer::ActiveZoneDisposerDescriptor::get())
            .flag (transient)
            .member ("programName", &M::programName, text)
            .flag (transient)
            .member ("programTag", &M::programTag, text)
            .flag (transient)
            .member ("editorOpen", &M::editorOpen, SimpleStateModelDescriptor<bool, bool>::get())
            .flag (transient)
            .build();
    }();
    return *instance;
}

const TypeDescriptor& PluginStateMetaData::getTypeDescriptor() const
{
    return getDescriptor();
}

std::unique_ptr<ComplexStateModel> PluginStateMetaData::createNew() const
{
    // Gives a node with default members, into which ComplexStateModel::clone then copies the
    // values.
    return std::make_unique<PluginStateMetaData>();
}
} // namespace lullspan
