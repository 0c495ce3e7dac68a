/*
 * Encodes an object into a juce::ValueTree by acting as the visitor its type descriptor walks.
 * Every visited value goes through makeNode, which makes a node named by its type, stamps the
 * pending member name and version, and appends it to the parent (or makes it the root). Each class
 * gets a fresh child encoder whose parent is the class node, so its members land under it.
 * Projections reuse this encoder, so the projected primitive becomes the node itself.
 */
#include "core/documents/tree/ValueTreeEncoder.h"

#include "core/documents/tree/ValueTreeNames.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/state/descriptors/ComplexTypeDescriptor.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"

namespace lullspan
{

ValueTreeEncoder::ValueTreeEncoder (ValueTreeTranscoderSettings& settingsToUse, juce::ValueTree parentNode)
    : settings (settingsToUse), parent (std::move (parentNode))
{
}

juce::ValueTree ValueTreeEncoder::encode (const void* object, const TypeDescriptor& descriptor)
{
    // Only a versioned type whose current version exists gets a version, stamped on the nodes this
    // encoder makes during the walk.
    if (const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
        if (const auto* current = versioned->getCurrentVersion())
            pendingVersion = current->getName();

    // The walk only reads from the object.
    descriptor.transcode (*this, const_cast<void*> (object));
    // Cleared so a later encode on the same encoder does not inherit this type's version.
    pendingVersion.clear();
    return getTree();
}

juce::ValueTree ValueTreeEncoder::getTree()
{
    // When the encoder was built with a parent node, this returns that parent with the encoded
    // root appended, not the root itself.
    auto root = parent;
    parent = {};
    return root;
}

ServiceProvider* ValueTreeEncoder::getServiceProvider() const
{
    return settings.getServiceProvider();
}

juce::ValueTree ValueTreeEncoder::makeNode (const juce::String& typeName)
{
    juce::ValueTree node { juce::Identifier (typeName) };

    if (pendingId.isNotEmpty())
        node.setProperty (ValueTreeNames::id(), pendingId, nullptr);

    if (pendingVersion.isNotEmpty())
        node.setProperty (ValueTreeNames::version(), pendingVersion, nullptr);

    // The first node made on an encoder without a parent becomes its root; every later node is
    // appended to it.
    if (parent.isValid())
        parent.appendChild (node, nullptr);
    else
        parent = node;

    return node;
}

void ValueTreeEncoder::transcodePrimitive (const PrimitiveTypeDescriptor& descriptor, void* value)
{
    makeNode (descriptor.getTypeName()).setProperty (ValueTreeNames::value(), descriptor.valueToVar (value), nullptr);
}

ValueVisitor* ValueTreeEncoder::beginClass (const ComplexTypeDescriptor& descriptor, void* object)
{
    auto node = makeNode (descriptor.getTypeName());

    // A content-free class still leaves its node, but gets no child encoder, so no members are
    // written under it.
    if (descriptor.hasNoContent (object))
        return nullptr;

    // Owned by the caller until endClass deletes it; it shares the settings and appends into node.
    return new ValueTreeEncoder (settings, node);
}

void ValueTreeEncoder::transcodeMember (const VariableDescriptor& member, void* memberObject)
{
    const auto& transient = TransientFlag::get();

    // The flag is checked on both the member and its type, so either one hides the member.
    if (member.hasFlag (transient) || member.getType().hasFlag (transient))
        return;

    // Picked up by the first node made while the member's type is transcoded.
    pendingId = member.getName();
    member.getType().transcode (*this, memberObject);
}

void ValueTreeEncoder::endClass (const ComplexTypeDescriptor&, void*, ValueVisitor* child)
{
    // Deletes the encoder made in beginClass; a null child from a content-free class is a no-op.
    delete child;
}

ValueVisitor* ValueTreeEncoder::beginProjection (const DiverseTypeDescriptor&, void*)
{
    // No separate encoder: the projected primitive is written as a node of this encoder with the
    // current pending id.
    return this;
}

void ValueTreeEncoder::transcodeProjected (const PrimitiveTypeDescriptor& primitive, void* value)
{
    primitive.transcode (*this, value);
}

// Nothing to release, since beginProjection handed out this encoder itself.
void ValueTreeEncoder::endProjection (const DiverseTypeDescriptor&, void*, ValueVisitor*)
{
}

} // namespace lullspan
