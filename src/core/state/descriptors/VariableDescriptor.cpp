/*
 * Looks up flags and member objects for a class member; its accessor can be wrapped so the member
 * is reached from enclosing objects.
 */
#include "core/state/descriptors/VariableDescriptor.h"

#include "core/state/descriptors/ValueVisitor.h"

#include <algorithm>

namespace lullspan
{
bool VariableDescriptor::hasFlag (const TypeDescriptor::Flag& flag) const noexcept
{
    return std::find (flags.begin(), flags.end(), &flag) != flags.end();
}

void VariableDescriptor::transcode (ValueVisitor& transcoder, void* ownerObject) const
{
    transcoder.transcodeMember (*this, getMember (ownerObject));
}

void VariableDescriptor::reachThrough (std::function<void* (void*)> toFormerOwner)
{
    // The new accessor applies toFormerOwner first and then the previous accessor; repeated calls
    // keep wrapping outward.
    accessor = [inner = std::move (accessor), outer = std::move (toFormerOwner)] (void* object)
    { return inner (outer (object)); };
}
} // namespace lullspan
