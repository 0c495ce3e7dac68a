#pragma once

#include <utility>

namespace lullspan
{
// Marks a node as the root of a subtree that may carry dispatcher data of
// its own. The int argument selects a logging scheme; this system always
// passes 0.
class StateModelTreeLoggingRootBase
{
public:
    virtual ~StateModelTreeLoggingRootBase() = default;

    // The node starts a subtree with its own dispatcher data.
    virtual bool startsSubtree (int) const { return true; }

    // The audio dispatcher gives the subtree data of its own (the echo
    // protocol's acknowledgement count).
    virtual bool wantsAudioData (int) const { return true; }

    // Undo steps the message dispatcher keeps for the subtree; 0 keeps no log.
    virtual int getUndoLimit (int) const { return 0; }
};

// A node class T that is also a logging root.
template <typename T, int Scheme = 0>
class StateModelTreeLoggingRoot : public T, public StateModelTreeLoggingRootBase
{
public:
    template <typename... Args>
    explicit StateModelTreeLoggingRoot (Args&&... args) : T (std::forward<Args> (args)...)
    {
    }
};
} // namespace lullspan
