#pragma once

#include "core/state/environment/StateModelEnvironment.h"

#include <cstdint>
#include <memory>
#include <set>

namespace lullspan
{
class StateModelModifier;

// The environment of a dispatcher: gives every node of an attached tree the
// dispatcher's modification modifier and the domain's default kind.
class StateModelModifierEnvironment : public StateModelEnvironment
{
public:
    // kind: 2 audio, 3 message. indices: nodes that start a subtree of their
    // own whatever their class (empty in this system).
    StateModelModifierEnvironment (std::uint8_t zoneKind, std::set<int> nodeIndices = {});

    void visit (StateModel& node, const juce::String& memberName, Context& context) override;

    // The modifier the node gets; the node owns it once installed.
    virtual std::unique_ptr<StateModelModifier> createModifier (StateModel& node, const juce::String& memberName,
                                                                Context& context) = 0;

    std::uint8_t getKind() const noexcept { return kind; }

protected:
    bool isInIndexSet (const StateModel& node) const;

    // The scheme argument of the logging-root queries.
    const int scheme = 0;

private:
    std::uint8_t kind;
    std::set<int> indices;
};
} // namespace lullspan
