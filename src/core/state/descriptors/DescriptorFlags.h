#pragma once

#include "core/state/descriptors/TypeDescriptor.h"

namespace lullspan
{
// A member that documents neither write nor read and that the type
// signature leaves out; its changes do not make the state dirty.
class TransientFlag final : public TypeDescriptor::Flag
{
public:
    static const TransientFlag& get() noexcept;

private:
    TransientFlag() = default;
};

// A member whose changes do not make the state dirty.
class NoDirtyFlag final : public TypeDescriptor::Flag
{
public:
    static const NoDirtyFlag& get() noexcept;

private:
    NoDirtyFlag() = default;
};
} // namespace lullspan
