#pragma once

#include "core/state/leaves/DirectSimpleStateModelModifier.h"

#include <type_traits>

namespace lullspan
{
// A leaf state S that keeps its value when a whole state is loaded: copies
// of the load kind are ignored (no store, no notification); every other
// change follows the usual set rule. Used for run-time flags such as "an
// editor is open", which a loaded document must not switch.
template <typename S>
class BlockLoadStateModel : public S
{
public:
    using ValueType = typename S::ValueType;

    class BlockLoadModifier final : public DirectSimpleStateModelModifier<ValueType>
    {
    public:
        using DirectSimpleStateModelModifier<ValueType>::DirectSimpleStateModelModifier;

        void copyFrom (const StateModel& source, StateUpdateContext& context) override
        {
            if (context.getKind() == StateUpdateContext::loadKind)
                return;
            DirectSimpleStateModelModifier<ValueType>::copyFrom (source, context);
        }
    };

    template <typename... Args>
    explicit BlockLoadStateModel (Args&&... args) : S (std::forward<Args> (args)...), blockLoadModifier (*this)
    {
    }

    ~BlockLoadStateModel() override { this->releaseInstalledModifier(); }

    StateModelModifier& getDirectModifier() override { return blockLoadModifier; }

private:
    BlockLoadModifier blockLoadModifier;
};
} // namespace lullspan
