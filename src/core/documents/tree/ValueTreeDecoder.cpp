/*
 * Fills an object from a document tree by walking its type descriptor as a ValueVisitor. Each
 * complex type gets a child decoder on its node, members are found among that node's children by
 * id, and leaves read the node's value property. Versioned types first go to the version the tree
 * names, which decodes through a TreeAccessor. Problems land in the shared settings, as messages
 * or, where the load must fail, as damage.
 */
#include "core/documents/tree/ValueTreeDecoder.h"

#include "core/documents/tree/ValueTreeNames.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/state/descriptors/ComplexTypeDescriptor.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"

#include <cmath>

namespace lullspan
{

void ValueTreeDecoder::TreeAccessor::decodeTree (const TypeDescriptor& descriptor, void* object)
{
    // A separate decoder over the same settings, so its messages and damage join those of the
    // outer load.
    ValueTreeDecoder decoder (settings);
    decoder.setRoot (tree);
    descriptor.transcode (decoder, object);
    decoder.reset();
}

ValueTreeDecoder::ValueTreeDecoder (ValueTreeTranscoderSettings& settingsToUse) : settings (settingsToUse) {}

ValueTreeDecoder::ValueTreeDecoder (ValueTreeTranscoderSettings& settingsToUse, juce::ValueTree parentNode)
    : settings (settingsToUse), parent (parentNode), current (parentNode)
{
}

void ValueTreeDecoder::decode (const juce::ValueTree& tree, const TypeDescriptor& descriptor, void* object)
{
    const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor);

    if (versioned == nullptr)
    {
        setRoot (tree);
        descriptor.transcode (*this, object);
        reset();
        return;
    }

    const auto& versions = versioned->getVersions();

    if (versions.empty())
        return;

    // A tree without a version property is read as the last-listed version.
    const auto versionName = tree.hasProperty (ValueTreeNames::version())
                               ? tree[ValueTreeNames::version()].toString()
                               : versions.back()->getName();
    const auto* version = versioned->findVersion (versionName);

    // Nothing of the tree would be read: taking the result would reset every
    // value while the load reports success.
    if (version == nullptr)
    {
        settings.addDamage ("Unknown document version: " + versionName);
        return;
    }

    TreeAccessor accessor (tree, settings);
    version->decode (accessor, object, settings.getServiceProvider());
}

void ValueTreeDecoder::setRoot (const juce::ValueTree& tree)
{
    parent = tree;
    current = tree;
}

void ValueTreeDecoder::reset()
{
    parent = {};
    current = {};
}

ServiceProvider* ValueTreeDecoder::getServiceProvider() const
{
    return settings.getServiceProvider();
}

bool ValueTreeDecoder::checkNode (const juce::String& typeName)
{
    if (! current.isValid())
    {
        settings.addMessage ("Missing element: " + typeName);
        return false;
    }

    if (current.getType().toString() != typeName)
    {
        settings.addMessage ("Element " + typeName + " expected, but found " + current.getType().toString());
        return false;
    }

    return true;
}

void ValueTreeDecoder::transcodePrimitive (const PrimitiveTypeDescriptor& descriptor, void* value)
{
    // A missing value property returns silently and leaves the value as it was; checkNode reports
    // a missing or mistyped node.
    if (! checkNode (descriptor.getTypeName()) || ! current.hasProperty (ValueTreeNames::value()))
        return;

    const auto& stored = current[ValueTreeNames::value()];
    descriptor.valueFromVar (stored, value);

    // A NaN or an infinity is no value any writer produces: the document is
    // damaged, and the load that reads it is refused rather than keep a
    // default in its place.
    const bool nonFinite = (stored.isDouble() && ! std::isfinite ((double) stored))
                           || (&descriptor == &ConcretePrimitiveTypeDescriptor<float>::get()
                               && ! std::isfinite (*static_cast<const float*> (value)));

    if (nonFinite)
        settings.addDamage ("Element " + descriptor.getTypeName() + " holds no finite number");
}

ValueVisitor* ValueTreeDecoder::beginClass (const ComplexTypeDescriptor& descriptor, void*)
{
    if (! checkNode (descriptor.getTypeName()))
        return nullptr;

    if (current.getNumChildren() == 0 && current.getNumProperties() == 0)
        return nullptr;

    // The child is allocated here and deleted in endClass, which receives it back. Its parent is
    // this class node, whose children hold the members.
    return new ValueTreeDecoder (settings, current);
}

void ValueTreeDecoder::transcodeMember (const VariableDescriptor& member, void* memberObject)
{
    const auto& transient = TransientFlag::get();

    // Transient members, and members of a transient type, are skipped with no message, whether or
    // not the tree holds them.
    if (member.hasFlag (transient) || member.getType().hasFlag (transient))
        return;

    // Children are matched by id, not by position. getChildWithProperty returns the first match,
    // so a later child with the same id is never read.
    current = parent.getChildWithProperty (ValueTreeNames::id(), member.getName());

    if (current.isValid())
    {
        // The member's type visits this same decoder with current on the member's node, which is
        // the node checkNode then tests.
        member.getType().transcode (*this, memberObject);
        return;
    }

    const auto ownerName = member.getOwner() != nullptr ? member.getOwner()->getTypeName() : juce::String();
    settings.addMessage (ownerName + " expects field " + member.getName());
}

void ValueTreeDecoder::endClass (const ComplexTypeDescriptor& descriptor, void* object, ValueVisitor* child)
{
    descriptor.afterDecode (object);
    delete child;
}

ValueVisitor* ValueTreeDecoder::beginProjection (const DiverseTypeDescriptor&, void*)
{
    // A projection decodes through this decoder itself on the current node, so endProjection has
    // nothing to free.
    return this;
}

void ValueTreeDecoder::transcodeProjected (const PrimitiveTypeDescriptor& primitive, void* value)
{
    primitive.transcode (*this, value);
}

void ValueTreeDecoder::endProjection (const DiverseTypeDescriptor&, void*, ValueVisitor*)
{
}

} // namespace lullspan
