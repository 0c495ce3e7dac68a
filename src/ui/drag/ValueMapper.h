#pragma once

namespace lullspan
{
// Maps every value a mouse-dragged value is about to store.
class ValueMapper
{
public:
    virtual ~ValueMapper() = default;
    virtual float map (float value) const = 0;
};
} // namespace lullspan
