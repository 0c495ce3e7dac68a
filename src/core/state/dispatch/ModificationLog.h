#pragma once

#include "core/state/environment/ModificationTargetProvider.h"
#include "core/util/AbstractBroadcaster.h"

#include <deque>
#include <memory>
#include <utility>

namespace lullspan
{
// One recorded change: the record and the record of the value it replaced
// (possibly empty).
template <typename R>
struct ModificationLogStep
{
    std::shared_ptr<R> record;
    std::shared_ptr<R> previous;
};

// Told when a log applies a step and when its position changes.
template <typename M, typename C, typename R>
class AbstractModificationLogListener
{
public:
    virtual ~AbstractModificationLogListener() = default;

    // notAtEnd: steps lie after the position; notAtBeginning: before it.
    virtual void logStateChanged (bool notAtEnd, bool notAtBeginning) = 0;

    // Called just before the record is applied through modifier.
    virtual void stepApplied (C context, M& modifier, const std::shared_ptr<R>& record) = 0;
};

// The undo log of a subtree: records the changes applied through it, at most
// stepLimit of them, oldest first. It records and releases steps; it has no
// operation that steps back or forward.
template <typename M, typename C, typename R>
class ModificationLog : public AbstractBroadcaster<AbstractModificationLogListener<M, C, R>>
{
public:
    using Step = ModificationLogStep<R>;
    using LogListener = AbstractModificationLogListener<M, C, R>;

    explicit ModificationLog (int limit, bool isEnabled = true) : enabled (isEnabled), stepLimit (limit) {}

    // Records the step (when enabled and the limit allows any) and applies
    // the record through modifier; steps that had been stepped back over are
    // dropped first.
    void add (C context, M& modifier, std::shared_ptr<R> record, std::shared_ptr<R> previous)
    {
        if (! enabled || stepLimit <= 0)
        {
            tellStepApplied (context, modifier, record);
            if (record != nullptr)
                record->apply (modifier, context);
            return;
        }

        steps.erase (steps.begin() + cursor, steps.end());
        steps.push_back ({ std::move (record), std::move (previous) });
        while (static_cast<int> (steps.size()) > stepLimit)
            steps.pop_front();

        cursor = static_cast<int> (steps.size()) - 1;
        tellStateChanged();

        auto applied = steps[static_cast<std::size_t> (cursor)].record;
        tellStepApplied (context, modifier, applied);
        if (applied != nullptr)
            applied->apply (modifier, context);

        cursor = std::min (cursor + 1, static_cast<int> (steps.size()));
        tellStateChanged();
    }

    // Drops every step (a whole state was loaded).
    void clear()
    {
        steps.clear();
        cursor = 0;
        tellStateChanged();
    }

    int getNumSteps() const noexcept { return static_cast<int> (steps.size()); }
    int getCursor() const noexcept { return cursor; }
    const Step& getStep (int i) const { return steps.at (static_cast<std::size_t> (i)); }

    bool isEnabled() const noexcept { return enabled; }
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }
    int getStepLimit() const noexcept { return stepLimit; }

private:
    void tellStateChanged()
    {
        const bool notAtEnd = cursor < static_cast<int> (steps.size());
        const bool notAtBeginning = cursor > 0;
        this->callListeners ([=] (LogListener& l) { l.logStateChanged (notAtEnd, notAtBeginning); });
    }

    void tellStepApplied (const C& context, M& modifier, const std::shared_ptr<R>& record)
    {
        this->callListeners ([&] (LogListener& l) { l.stepApplied (context, modifier, record); });
    }

    std::deque<Step> steps;
    int cursor = 0;
    bool enabled;
    int stepLimit;
};

// A log whose records find their target node through a target provider.
template <typename M, typename C, typename R>
class TargetedModificationLog final : public ModificationLog<M, C, R>
{
public:
    TargetedModificationLog (int limit, ModificationTargetProvider<M, C, R>& provider, bool isEnabled = true)
        : ModificationLog<M, C, R> (limit, isEnabled), targetProvider (provider)
    {
    }

    ModificationTargetProvider<M, C, R>& getTargetProvider() const noexcept { return targetProvider; }

private:
    ModificationTargetProvider<M, C, R>& targetProvider;
};
} // namespace lullspan
