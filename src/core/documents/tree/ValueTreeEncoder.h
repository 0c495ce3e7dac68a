#pragma once

#include "core/state/descriptors/ValueVisitor.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

class TypeDescriptor;
class ValueTreeTranscoderSettings;

/** Builds the document tree of an object from its type description: one
    node per value, named by the value's type; class members become
    children carrying "id", primitives carry "value", and the root of a
    versioned type carries "version" (its current version). Members flagged
    transient are skipped. Encoding reports nothing. */
class ValueTreeEncoder final : public ValueVisitor
{
public:
    explicit ValueTreeEncoder (ValueTreeTranscoderSettings& settingsToUse, juce::ValueTree parentNode = {});

    /** The tree of object as descriptor describes it. */
    juce::ValueTree encode (const void* object, const TypeDescriptor& descriptor);

    /** The root made so far; the encoder lets go of it. */
    juce::ValueTree getTree();

    ServiceProvider* getServiceProvider() const override;
    bool takesAndPutsValues() const override { return false; }
    bool takesValuesOut() const override { return true; }
    bool putsValuesIn() const override { return false; }

    void transcodePrimitive (const PrimitiveTypeDescriptor& descriptor, void* value) override;
    ValueVisitor* beginClass (const ComplexTypeDescriptor& descriptor, void* object) override;
    void transcodeMember (const VariableDescriptor& member, void* memberObject) override;
    void endClass (const ComplexTypeDescriptor& descriptor, void* object, ValueVisitor* child) override;
    ValueVisitor* beginProjection (const DiverseTypeDescriptor& descriptor, void* object) override;
    void transcodeProjected (const PrimitiveTypeDescriptor& primitive, void* value) override;
    void endProjection (const DiverseTypeDescriptor& descriptor, void* object, ValueVisitor* inner) override;

private:
    juce::ValueTree makeNode (const juce::String& typeName);

    ValueTreeTranscoderSettings& settings;
    juce::ValueTree parent;
    juce::String pendingId;
    juce::String pendingVersion;
};

} // namespace lullspan
