#pragma once

#include "core/state/descriptors/ComplexStateModelDescriptor.h"
#include "core/state/dispatch/StateModelTreeLoggingRoot.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/leaves/BlockLoadStateModel.h"
#include "core/state/leaves/SimpleStateModel.h"
#include "core/state/metadata/LoadingRequesterState.h"
#include "core/state/model/ComplexStateModel.h"
#include "core/state/zones/ActiveZoneDisposer.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace lullspan
{
// The metadata member ("metaData") of every plug-in state: which document
// version and product wrote it, who asked for the last load, whether it was
// changed since, the program's name and tag, and whether an editor is open.
// Only the first three members are stored in documents; the rest is run-time
// bookkeeping (transient). Members are public and change only through their
// modifiers.
class PluginStateMetaData : public StateModelTreeLoggingRoot<ComplexStateModel, 0>
{
public:
    PluginStateMetaData();
    ~PluginStateMetaData() override;

    SimpleStateModel<juce::String> version;
    SimpleStateModel<juce::String> productName;
    SimpleStateModel<juce::String> productVersion;
    LoadingRequesterState requester;
    SimpleStateModel<bool> pluginStateDirty;
    ActiveZoneDisposer disposer;
    SimpleStateModel<juce::String> programName { juce::String ("Init") };
    SimpleStateModel<juce::String> programTag;
    BlockLoadStateModel<BoolState> editorOpen { false };

    // The process-wide description "PluginStateMetaData".
    static const ComplexStateModelDescriptor<PluginStateMetaData>& getDescriptor();

    const TypeDescriptor& getTypeDescriptor() const override;
    std::unique_ptr<ComplexStateModel> createNew() const override;
};
} // namespace lullspan
