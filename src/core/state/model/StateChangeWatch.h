#pragma once

#include "core/state/model/StateModel.h"

namespace lullspan
{
// Remembers whether any node of a state tree changed since it was last
// cleared: one listener on every node, so asking costs nothing while the
// state rests. Listens on the thread that changes the tree and must be asked
// there. The tree may be destroyed first; the watch then simply stops (the
// nodes let a bookkeeping listener go, which needs the public base).
class StateChangeWatch final : public StateModel::Listener
{
public:
    StateChangeWatch() = default;

    // Starts watching the tree under root (and stops watching any other);
    // counts as a change.
    void watch (StateModel& root);

    const StateModel* getWatched() const noexcept { return watched; }
    bool hasChanged() const noexcept { return changed; }
    void clear() noexcept { changed = false; }

    void stateChanged (StateUpdateContext, StateModel&) override { changed = true; }

private:
    void listenTo (StateModel& node);

    StateModel* watched = nullptr;
    bool changed = true;
};
} // namespace lullspan
