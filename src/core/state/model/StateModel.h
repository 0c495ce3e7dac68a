#pragma once

#include "core/services/Deletable.h"
#include "core/state/model/StateModelListener.h"
#include "core/state/model/StateUpdateContext.h"
#include "core/util/AbstractBroadcaster.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace lullspan
{
class StateModelModifier;
class StateModelVisitor;
class TypeDescriptor;
struct ModifierBinding;

// A node of the typed state tree. A node is never changed by writing its
// fields: every change goes through its current modifier (getModifier), which
// applies it at once (the embedded direct modifier) or hands it to a
// dispatcher (a modification modifier installed by an environment).
//
// Listeners are called synchronously, in registration order, on the thread
// that made the change; they may add or remove listeners, or destroy the node,
// from inside the call (the broadcaster's cursor rules keep the walk right).
class StateModel : public AbstractBroadcaster<StateModelListener>, public Deletable
{
public:
    using Broadcaster = AbstractBroadcaster<StateModelListener>;
    using Listener = Broadcaster::Listener;

    // The indices a node's subtree occupies: first up to, not including, end.
    struct IndexRange
    {
        int first;
        int end;

        bool operator== (const IndexRange& other) const noexcept { return first == other.first && end == other.end; }
    };

    // getFlags bit of a node that carries a file path.
    static constexpr int filePathFlag = 0x800000;

    template <typename F>
    class FunctionListener;

    StateModel() = default;
    ~StateModel() override;

    StateModel (const StateModel&) = delete;
    StateModel& operator= (const StateModel&) = delete;

    // Position in the tree the node is attached to; -1 until an environment
    // numbers it.
    int getNodeIndex() const noexcept { return treeIndex; }
    void setNodeIndex (int newIndex) noexcept { treeIndex = newIndex; }

    // The kind a change of unset kind gets: 1 while free-standing, the zone's
    // kind while a dispatcher's environment is attached.
    std::uint8_t getDefaultKind() const noexcept { return defaultKind; }
    void setDefaultKind (std::uint8_t kind) noexcept { defaultKind = kind; }

    const juce::String& getName() const noexcept { return name; }
    void setName (const juce::String& newName) { name = newName; }

    StateUpdateContext withDefaultKind (StateUpdateContext context) const noexcept
    {
        return context.withDefaultKind (defaultKind);
    }

    virtual IndexRange getIndexRange() const;

    // Bit set describing the node class; 0 unless stated by the class.
    virtual int getFlags() const { return 0; }

    // The modifier every change of this node goes through.
    virtual StateModelModifier& getModifier();

    // The modifier that changes the node in place and informs its listeners.
    virtual StateModelModifier& getDirectModifier() = 0;

    // A new modification modifier bound to this node; the caller owns it
    // until it installs it.
    virtual std::unique_ptr<StateModelModifier> createModificationModifier (const ModifierBinding& binding);

    // A new free-standing node of the same kind holding the same values
    // (index -1, default kind 1, empty name, no listeners); may be null.
    virtual std::unique_ptr<StateModel> clone() const = 0;

    // The process-wide description of the node's type.
    virtual const TypeDescriptor& getTypeDescriptor() const = 0;

    // Walks the node's children; a node without children does nothing.
    virtual void accept (StateModelVisitor&) {}

    // Makes modifier the current one; the node owns it from then on and
    // deletes a replaced one. Null goes back to the direct modifier. A node
    // refuses (returns false) a modifier it cannot work with.
    virtual bool installModifier (std::unique_ptr<StateModelModifier> modifier);

    bool hasInstalledModifier() const noexcept { return installed != nullptr; }

    // Informs every listener. Only modifiers call this: other code changes
    // and notifies through getModifier().
    void notifyListeners (StateUpdateContext context);

    // Registers a listener that calls f (StateUpdateContext) on every
    // notification; destroying the returned object ends the calls.
    template <typename F>
    std::unique_ptr<StateListener> createFunctionListener (F f);

protected:
    // Deletes an installed modification modifier (the direct one stays).
    void releaseInstalledModifier() noexcept;

private:
    int treeIndex = -1;
    std::uint8_t defaultKind = StateUpdateContext::localKind;
    juce::String name;
    std::unique_ptr<StateModelModifier> installed;
};

// A listener that calls a stored callable with each notification's context.
// It attaches itself to the node it is made for and leaves it when destroyed.
template <typename F>
class StateModel::FunctionListener final : public StateModel::Listener, public StateListener
{
public:
    FunctionListener (StateModel& node, F f) : function (std::move (f)) { node.addListener (this); }

    void stateChanged (StateUpdateContext context, StateModel&) override { function (context); }

private:
    F function;
};

template <typename F>
std::unique_ptr<StateListener> StateModel::createFunctionListener (F f)
{
    return std::make_unique<FunctionListener<F>> (*this, std::move (f));
}
} // namespace lullspan
