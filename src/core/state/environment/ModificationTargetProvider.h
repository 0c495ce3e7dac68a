#pragma once

namespace lullspan
{
// Turns a change record R, which names its target node by index, into the
// modifier M that changes that node in one particular tree, and makes the
// context C a change of that node starts with.
template <typename M, typename C, typename R>
class ModificationTargetProvider
{
public:
    virtual ~ModificationTargetProvider() = default;

    // The node's direct modifier, or null when the tree has no such node.
    virtual M* resolveTarget (const R& record) = 0;

    virtual C makeContext (M& modifier) = 0;
};
} // namespace lullspan
