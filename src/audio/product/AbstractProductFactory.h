#pragma once

#include "core/product/ProductFactoryBase.h"
#include "core/state/descriptors/TypeDescriptorHashCreator.h"
#include "core/state/plugin/PluginStateBase.h"

#include <memory>
#include <type_traits>

namespace lullspan
{
// The state operations of a product factory for the state type State, the
// editor type Editor (void: the editor maker the plug-in entry installed, if
// any) and the legacy record converter Converter (a
// DocumentConverterWrapper). Descriptor is the product's description function
// object; the converter's getInstance is the process-wide converter.
template <typename State, typename Editor, typename Converter, typename Descriptor>
class AbstractProductFactory : public ProductFactoryBase
{
public:
    using ProductFactoryBase::ProductFactoryBase;

    const AbstractDocumentConverterWrapper& getDocumentConverter() const override { return Converter::getInstance(); }

    std::unique_ptr<PluginStateBase> createState() override { return std::make_unique<State> (registry()); }

    juce::String getStateVersion() const override { return Descriptor::currentVersion(); }

    juce::String getStateTypeHash() const override { return TypeDescriptorHashCreator::createHash (Descriptor::get()); }

    VersionList getStateVersions() const override { return { { Descriptor::currentVersion(), {} } }; }

    const TypeDescriptor& getStateTypeDescriptor() const override { return Descriptor::get(); }

    juce::AudioProcessorEditor* createEditor (AudioProcessorBase& processor) override
    {
        if constexpr (std::is_void_v<Editor>)
        {
            auto maker = getEditorMaker();
            return maker != nullptr ? maker (processor) : nullptr;
        }
        else
        {
            return new Editor (*this, processor);
        }
    }

    bool hasEditor() const override { return ! std::is_void_v<Editor> || getEditorMaker() != nullptr; }
};
} // namespace lullspan
