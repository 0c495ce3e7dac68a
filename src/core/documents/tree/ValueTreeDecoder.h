#pragma once

#include "core/state/descriptors/ValueTreeAccessor.h"
#include "core/state/descriptors/ValueVisitor.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

class TypeDescriptor;
class ValueTreeTranscoderSettings;

/** Fills an object from a document tree, walking the object's type
    description. Children are matched to members by "id"; unknown children
    and properties are ignored. Decoding never stops at a problem: each one
    becomes a line in the settings' messages, and the affected member keeps
    its value (a leaf whose node is of another type or has no value gets its
    primitive's zero value).

    A versioned type is decoded by the version named in the root's "version"
    property, or by its last version when the root has none. A version name
    the type does not know is reported and nothing is decoded. */
class ValueTreeDecoder final : public ValueVisitor
{
public:
    /** A document tree as handed to type versions: decoding it uses a new
        decoder over the same settings. */
    class TreeAccessor final : public ValueTreeAccessor
    {
    public:
        TreeAccessor (juce::ValueTree treeToDecode, ValueTreeTranscoderSettings& settingsToUse)
            : tree (std::move (treeToDecode)), settings (settingsToUse)
        {
        }

        juce::ValueTree& getTree() override { return tree; }
        void decodeTree (const TypeDescriptor& descriptor, void* object) override;

        ValueTreeTranscoderSettings& getSettings() const noexcept { return settings; }

    private:
        juce::ValueTree tree;
        ValueTreeTranscoderSettings& settings;
    };

    explicit ValueTreeDecoder (ValueTreeTranscoderSettings& settingsToUse);

    void decode (const juce::ValueTree& tree, const TypeDescriptor& descriptor, void* object);

    void setRoot (const juce::ValueTree& tree);
    void reset();

    ServiceProvider* getServiceProvider() const override;
    bool takesAndPutsValues() const override { return false; }
    bool takesValuesOut() const override { return false; }
    bool putsValuesIn() const override { return true; }

    void transcodePrimitive (const PrimitiveTypeDescriptor& descriptor, void* value) override;
    ValueVisitor* beginClass (const ComplexTypeDescriptor& descriptor, void* object) override;
    void transcodeMember (const VariableDescriptor& member, void* memberObject) override;
    void endClass (const ComplexTypeDescriptor& descriptor, void* object, ValueVisitor* child) override;
    ValueVisitor* beginProjection (const DiverseTypeDescriptor& descriptor, void* object) override;
    void transcodeProjected (const PrimitiveTypeDescriptor& primitive, void* value) override;
    void endProjection (const DiverseTypeDescriptor& descriptor, void* object, ValueVisitor* inner) override;

private:
    ValueTreeDecoder (ValueTreeTranscoderSettings& settingsToUse, juce::ValueTree parentNode);

    /** Reports and answers false when the current node cannot hold a value
        of the given type. */
    bool checkNode (const juce::String& typeName);

    ValueTreeTranscoderSettings& settings;
    juce::ValueTree parent;
    juce::ValueTree current;
};

} // namespace lullspan
