#pragma once

#include "core/fifo/Recycler.h"
#include "core/services/Service.h"
#include "core/state/model/StateUpdateContext.h"
#include "core/state/modifiers/ModificationValueVariant.h"
#include "core/state/update/StateModelUpdateFactoryContext.h"
#include "core/tasks/LinkableTaskFactory.h"

#include <memory>

namespace lullspan
{
class LatestValueForwards;
class StateModel;
class StateModelModification;

// Carries changes into one domain's state copy as pooled tasks. A sender
// posts into the factory of the receiving domain (its own factory is named as
// the origin and gives the generation); the receiving domain's thread applies
// the change when it drains its queue, through the node's current modifier,
// so that the receiving dispatcher sees it.
//
// Whole-root updates are posted into the sender's own domain and reach the
// other domain over the link between the two factories (the pipe re-posts
// them there). The other kinds are never forwarded over links.
//
// Posting takes an element from the kind's pool under the pool's lock and
// allocates only when the pool is exhausted. Host parameter values, which
// may change at every block while the receiving thread drains only now and
// then, can travel instead with at most one queued task per node, the newest
// value winning (postLatestValue), so that no pool runs dry. Payloads of
// finished tasks go to the receiving copy's disposer, so that the audio side
// frees nothing.
class StateModelUpdateFactory final : public TargetedTaskFactory<StateModelUpdateFactoryContext>, public Service
{
public:
    using Context = StateModelUpdateFactoryContext;
    using Filter = Context::Filter;

    // Makes the receiving root equal to the new one.
    using RootApply = void (*) (StateUpdateContext context, const StateModel& newRoot, StateModel& root);

    // What every update task carries besides its payload.
    class UpdateTask : public RecycableTaskFactory::RecyclableTask<TargetedTask>
    {
    public:
        void run() override;

        // The work, on the thread that drains the receiving queue.
        virtual void runOn (Context& target) = 0;

        // Made for another root than the one the copy holds now (and not
        // meant to survive that).
        bool isStaleFor (const Context& target) const noexcept;

        StateUpdateContext context;
        int generation = 0;
    };

    // Informs the listeners of one node (an acknowledgement, a gesture mark).
    class StateModelInform : public UpdateTask
    {
    public:
        void runOn (Context& target) override;

        int index = -1;
    };

    // Applies a change record.
    class StateModelModificationUpdate : public UpdateTask
    {
    public:
        void runOn (Context& target) override;
        void aboutToRecycle() override;

        std::shared_ptr<StateModelModification> modification;
    };

    // Applies a value.
    class StateModelSimpleModificationUpdate : public UpdateTask
    {
    public:
        void runOn (Context& target) override;
        void aboutToRecycle() override;

        ModificationValueVariant value;
        int index = -1;
    };

    // Replaces the copy's root and moves its generation forward. A root
    // that a newer one queued behind it will replace anyway (loads piling up
    // while the receiving thread is held up) moves the generation on without
    // being copied in, so that the copy neither takes it apart nor sends its
    // replaced values back through the disposer; updates queued between the
    // two still see the generation they were made for. Such a root keeps its
    // reference in the pooled element: the thread that fills the element
    // again (the poster's) releases it there.
    class StateModelRootUpdate : public UpdateTask
    {
    public:
        static const void* typeId() noexcept;
        const void* getTypeId() const override { return typeId(); }

        void runOn (Context& target) override;
        void aboutToRecycle() override;

        RootApply apply = nullptr;
        Filter filter;
        std::shared_ptr<StateModel> root;
        bool superseded = false;
    };

    template <typename T>
    using Pool = Recycler<T, MultiOutputFifo>;

    static constexpr int poolSize = 32;
    static constexpr int poolGrowStep = 8;

    // count: the number of host parameters; the value-update pool holds
    // twice as many elements, so that a burst of automation of every
    // parameter fits.
    StateModelUpdateFactory (Context& context, int count);
    ~StateModelUpdateFactory() override;

    Context& getContext() const noexcept { return *target; }

    // The posts. receiver is the receiving domain's factory, own the sender's
    // (its context's generation stamps the task; it is the task's origin).
    static void postInform (StateModelUpdateFactory& receiver, StateUpdateContext context, int index,
                            StateModelUpdateFactory* own);
    static void postModificationUpdate (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                        std::shared_ptr<StateModelModification> record, StateModelUpdateFactory* own);
    static void postSimpleModificationUpdate (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                              const ModificationValueVariant& value, int index,
                                              StateModelUpdateFactory* own);
    // As above, moving the value's reference into the task.
    static void postSimpleModificationUpdate (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                              ModificationValueVariant&& value, int index,
                                              StateModelUpdateFactory* own);

    // A plain value (int or float) for one node, with at most one task per
    // node waiting in the receiver's queue: while one waits, the value
    // replaces the waiting one. Falls back to postSimpleModificationUpdate
    // when the receiver has no slots reserved (or the value is not plain).
    // One thread at a time posts this way into a receiver.
    static void postLatestValue (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                 const ModificationValueVariant& value, int index, StateModelUpdateFactory* own);

    // Gives every node of this factory's copy (attached by now) a slot for
    // postLatestValue. Called once, while nothing posts.
    void reserveLatestValues();
    LatestValueForwards* getLatestValues() const noexcept { return latestValues.get(); }

    // A new root for this factory's copy (and, over the links, the other's):
    // e.g. a loaded state with the load kind and this context's generation + 1.
    void postRoot (StateUpdateContext context, std::shared_ptr<StateModel> newRoot, int rootGeneration,
                   RootApply applyFunction = &copyRoot, Filter rootFilter = {});

    // The pipe's end: re-posts a root update performed in another domain into
    // this one, keeping its origin.
    void postRootUpdate (StateModelRootUpdate& task, LinkableTaskFactory* origin);

    // The usual root apply: the root's direct modifier copies the new root
    // member by member with the context.
    static void copyRoot (StateUpdateContext context, const StateModel& newRoot, StateModel& root);

private:
    struct Pools
    {
        explicit Pools (int valueUpdates);

        Pool<StateModelInform> informs;
        Pool<StateModelModificationUpdate> modifications;
        Pool<StateModelSimpleModificationUpdate> values;
        Pool<StateModelRootUpdate> roots;
    };

    static int generationOf (const StateModelUpdateFactory* own, const StateModelUpdateFactory& receiver) noexcept;
    void noteRootQueued (int rootGeneration) noexcept;

    std::unique_ptr<Pools> pools;
    std::unique_ptr<LatestValueForwards> latestValues;
};
} // namespace lullspan
