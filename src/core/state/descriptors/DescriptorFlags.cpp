/*
 * Each flag type has one function-local static instance, built once on first use and returned by
 * reference.
 */
#include "core/state/descriptors/DescriptorFlags.h"

namespace lullspan
{
const TransientFlag& TransientFlag::get() noexcept
{
    static const TransientFlag instance;
    return instance;
}

const NoDirtyFlag& NoDirtyFlag::get() noexcept
{
    static const NoDirtyFlag instance;
    return instance;
}
} // namespace lullspan
