#pragma once

#include <optional>

namespace lullspan
{
class ValueAdapter;

// Lets the editor map a component to a host parameter: an explicit index,
// or else the parameter of the adapter it names.
class ParameterControl
{
public:
    virtual std::optional<int> getParameterIndex() const = 0;
    virtual ValueAdapter* getParameterValueAdapter() = 0;
    virtual ~ParameterControl() = default;
};
} // namespace lullspan
