#pragma once

#include "core/services/Deletable.h"
#include "core/state/model/StateModel.h"
#include "core/state/model/StateUpdateContext.h"
#include "core/state/modifiers/StateModelModifier.h"

#include <memory>

namespace lullspan
{
// A change record applied through a modifier M with a context C.
template <typename M, typename C>
class Modification
{
public:
    virtual ~Modification() = default;

    virtual void apply (M& modifier, C& context) = 0;
};

// A change of the node at `index` in its tree. Records name their target by
// index so that they can travel between the two state copies, which number
// their nodes identically. Records never change after they are made.
class StateModelModification : public Modification<StateModelModifier, StateUpdateContext>, public Deletable
{
public:
    explicit StateModelModification (int targetIndex) noexcept : index (targetIndex) {}

    int getNodeIndex() const noexcept { return index; }

private:
    int index;
};

// A record that replaces the whole node by an owned copy.
class FullStateModelModification final : public StateModelModification
{
public:
    FullStateModelModification (int targetIndex, std::unique_ptr<StateModel> copy)
        : StateModelModification (targetIndex), state (std::move (copy))
    {
    }

    void apply (StateModelModifier& modifier, StateUpdateContext& context) override
    {
        if (state != nullptr)
            modifier.copyFrom (*state, context);
    }

    const StateModel* getState() const noexcept { return state.get(); }

private:
    std::unique_ptr<StateModel> state;
};
} // namespace lullspan
