#include "core/state/update/LatestValueForwards.h"

#include "core/state/update/StateModelUpdateFactory.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace lullspan
{
// A value update whose payload is read from its slot when it is performed.
// It belongs to the slot: dismissing it returns it nowhere.
class LatestValueForwards::ForwardTask final : public StateModelUpdateFactory::StateModelSimpleModificationUpdate
{
public:
    ForwardTask (Slot& owner, int nodeIndex) noexcept : slot (owner) { index = nodeIndex; }

    void runOn (StateModelUpdateFactory::Context& targetContext) override;
    void recycle() override {}

private:
    Slot& slot;
};

struct LatestValueForwards::Slot
{
    explicit Slot (int nodeIndex) : tasks { { *this, nodeIndex }, { *this, nodeIndex } } {}

    // Poster: stores the value; the sequence is odd while it writes. Each
    // field is stored with release, so a reader that sees one of them also
    // sees the odd sequence before it (no fences: the thread sanitizer cannot
    // follow them).
    void store (StateUpdateContext context, const ModificationValueVariant& value, int generation) noexcept
    {
        const auto s = sequence.load (std::memory_order_relaxed);
        sequence.store (s + 1, std::memory_order_relaxed);
        contextBits.store (context.getBits(), std::memory_order_release);
        valueGeneration.store (generation, std::memory_order_release);
        isFloat.store (value.index() == ModificationValueVariant::floatAlternative, std::memory_order_release);
        intValue.store (value.getInt().value_or (0), std::memory_order_release);
        floatValue.store (value.getFloat().value_or (0.0f), std::memory_order_release);
        sequence.store (s + 2, std::memory_order_release);
    }

    // Performer: a consistent copy of the newest value.
    void load (StateModelUpdateFactory::StateModelSimpleModificationUpdate& into) const noexcept
    {
        for (;;)
        {
            const auto before = sequence.load (std::memory_order_acquire);
            if ((before & 1u) == 0)
            {
                // Acquire loads: the sequence read after them is not read
                // before them, and sees a writer that any of them saw.
                const auto bits = contextBits.load (std::memory_order_acquire);
                const int generation = valueGeneration.load (std::memory_order_acquire);
                const bool floating = isFloat.load (std::memory_order_acquire);
                const int i = intValue.load (std::memory_order_acquire);
                const float f = floatValue.load (std::memory_order_acquire);
                if (sequence.load (std::memory_order_relaxed) == before)
                {
                    into.context = StateUpdateContext::fromBits (bits);
                    into.generation = generation;
                    if (floating)
                        into.value.setFloat (f);
                    else
                        into.value.setInt (i);
                    return;
                }
            }
            std::this_thread::yield();
        }
    }

    std::atomic<std::uint32_t> sequence { 0 };
    std::atomic<std::uint32_t> contextBits { 0 };
    std::atomic<int> valueGeneration { 0 };
    std::atomic<bool> isFloat { false };
    std::atomic<int> intValue { 0 };
    std::atomic<float> floatValue { 0.0f };
    // Set by the post that queues a task, cleared when that task starts.
    std::atomic<bool> queued { false };
    // Two tasks taking turns: a post may come while the task it follows is
    // still being performed, so it never queues that same object again.
    ForwardTask tasks[2];
    int nextTask = 0;
};

void LatestValueForwards::ForwardTask::runOn (StateModelUpdateFactory::Context& targetContext)
{
    // Cleared before the value is read: a value stored from now on queues
    // the other task and is never lost. A read-modify-write, so that every
    // value stored before a post that found this task queued is seen.
    slot.queued.exchange (false, std::memory_order_acq_rel);
    slot.load (*this);
    StateModelSimpleModificationUpdate::runOn (targetContext);
}

//==============================================================================
LatestValueForwards::LatestValueForwards (int nodeCount)
{
    slots.reserve ((size_t) std::max (0, nodeCount));
    for (int i = 0; i < nodeCount; ++i)
        slots.push_back (std::make_unique<Slot> (i));
}

LatestValueForwards::~LatestValueForwards() = default;

bool LatestValueForwards::isQueued (int index) const noexcept
{
    return index >= 0 && index < getSlotCount() && slots[(size_t) index]->queued.load (std::memory_order_acquire);
}

bool LatestValueForwards::post (StateModelUpdateFactory& receiver, StateUpdateContext context,
                                const ModificationValueVariant& value, int index, int generation,
                                StateModelUpdateFactory* own)
{
    const auto alternative = value.index();
    if (receiver.getQueue() == nullptr || index < 0 || index >= getSlotCount()
        || (alternative != ModificationValueVariant::intAlternative
            && alternative != ModificationValueVariant::floatAlternative))
        return false;

    auto& slot = *slots[(size_t) index];
    slot.store (context, value, generation);
    if (slot.queued.exchange (true, std::memory_order_acq_rel))
        return true; // the waiting task will read the value just stored

    // The task queued last has started (it cleared the flag); its twin has
    // been performed to the end before that, so it is free to go again.
    auto& task = slot.tasks[slot.nextTask];
    slot.nextTask ^= 1;
    receiver.post (&task, own);
    return true;
}
} // namespace lullspan
