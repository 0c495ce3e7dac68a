#pragma once

#include "core/state/modifiers/StateModelModificationReceiver.h"
#include "core/state/modifiers/StateModelModifier.h"

#include <memory>

namespace lullspan
{
// What a modification modifier is made with.
struct ModifierBinding
{
    std::shared_ptr<StateModelModificationReceiver> receiver;
    std::shared_ptr<StateModelModifier::Data> data; // the subtree's dispatcher data, or empty
    bool recordsPrevious = false; // every change also records the value it replaces (undo)
    bool marksDirty = true;       // changes may make the state dirty
};
} // namespace lullspan
