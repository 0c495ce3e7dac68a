/*
 * Moves host parameter changes to the audio side in two steps. postUpdate claims the parameter's
 * forward slot and posts a pooled UpdateParameterTask. Running that task during a drain releases
 * the slot and has its target list the parameter as pending. The handler made by createPostTask
 * then calls applyPending with the current counter, which applies every listed parameter not held
 * at that time and keeps held ones in order for a later pass. One bit per parameter index mirrors
 * the list, so a parameter is listed at most once.
 */
#include "audio/bridge/DawParameterUpdateFactory.h"

#include "audio/bridge/DawParameter.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace lullspan
{
namespace
{
// Performed after every drain of the "audio" queue.
class DawParameterQueueHandler : public TaskQueue::Task
{
public:
    explicit DawParameterQueueHandler (DawParameterUpdateFactory& f) noexcept : factory (f) {}

    // The counter is read once per pass, so every pending parameter is judged against the same
    // time.
    void perform() override { factory.applyPending (juce::Time::getApproximateMillisecondCounter()); }

private:
    DawParameterUpdateFactory& factory;
};
} // namespace

void DawParameterUpdateFactory::UpdateParameterTask::run()
{
    // A task with no parameter set does nothing.
    if (parameter == nullptr)
        return;
    // Cleared before the value is read (after the drain), so that a value
    // stored from now on queues a new task and is never missed.
    parameter->forwardArrived();
    if (target != nullptr)
        target->markPending (*parameter);
}

DawParameterUpdateFactory::DawParameterUpdateFactory (int count)
    : TargetedTaskFactory<DawParameterUpdateFactory> (this),
      parameterCount (std::max (0, count)),
      pendingBits ((size_t) (parameterCount + 63) / 64, 0),
      pool (std::make_unique<Pool> (tasksPerParameter * parameterCount, 8, true))
{
    // Room for every parameter at once, so marking never allocates.
    pending.reserve ((size_t) parameterCount);
}

DawParameterUpdateFactory::~DawParameterUpdateFactory()
{
    pool.reset();
    pendingBits.clear();
    pending.clear();
}

void DawParameterUpdateFactory::postUpdate (DawParameter& parameter)
{
    // A failed claim means a task for this parameter is already queued, and that task will carry
    // this change too.
    if (! parameter.claimForward())
        return;
    auto* task = pool->get();
    task->parameter = &parameter;
    post (task);
}

bool DawParameterUpdateFactory::testBit (int index) const noexcept
{
    // Bit index % 64 of word index / 64: index 70 is bit 6 of word 1. There is no range check
    // here, so callers check first.
    return (pendingBits[(size_t) index / 64] >> (index % 64)) & 1u;
}

void DawParameterUpdateFactory::setBit (int index, bool on) noexcept
{
    const auto mask = std::uint64_t (1) << (index % 64);
    auto& word = pendingBits[(size_t) index / 64];
    word = on ? (word | mask) : (word & ~mask);
}

bool DawParameterUpdateFactory::isPending (int index) const noexcept
{
    return index >= 0 && index < parameterCount && testBit (index);
}

void DawParameterUpdateFactory::markPending (DawParameter& parameter) noexcept
{
    const int index = parameter.getIndex();
    // Out-of-range indices are dropped, and a parameter already listed is not listed twice.
    if (index < 0 || index >= parameterCount || testBit (index))
        return;
    // The bit check allows one entry per index, so this stays within the capacity reserved in the
    // constructor.
    pending.push_back (&parameter);
    setBit (index, true);
}

void DawParameterUpdateFactory::applyPending (std::uint32_t nowMs) noexcept
{
    // Compacts in place: held parameters move to the front in their order, and the rest are
    // applied and dropped. With [A, B, C] and B held, A and C are applied and [B] is left.
    size_t kept = 0;
    for (auto* parameter : pending)
    {
        if (parameter->isHeldAt (nowMs))
        {
            pending[kept++] = parameter;
            continue;
        }
        // The bit is cleared before applying, so markPending accepts the parameter again later.
        setBit (parameter->getIndex(), false);
        parameter->applyHostValue();
    }
    pending.resize (kept);
}

std::unique_ptr<TaskQueue::Task> DawParameterUpdateFactory::createPostTask()
{
    // Each handler is bound to this factory, which must outlive it.
    return std::make_unique<DawParameterQueueHandler> (*this);
}
} // namespace lullspan
