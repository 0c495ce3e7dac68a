#pragma once

#include "core/state/intbased/EnumStateStringConverter.h"
#include "core/state/intbased/EnumStateTraits.h"
#include "core/state/intbased/HelperIntBasedState.h"

#include <memory>

namespace lullspan
{
// The leaf of an enumerated parameter. Its number of values and, where the
// enumeration has them, the names its texts show come from
// EnumStateTraits<E>; a named enumeration gets a converter of its own,
// every other one shares the decimal converter.
template <typename E>
class EnumState : public IntBasedState<E, EnumStateTraits<E>::numValues>
{
    using Base = IntBasedState<E, EnumStateTraits<E>::numValues>;

public:
    explicit EnumState (E defaultValue = E {}) : Base (defaultValue, makeConverter()) {}

private:
    static std::shared_ptr<const IntBasedStateStringConverter> makeConverter()
    {
        if (const auto* names = EnumStateTraits<E>::names())
            return std::make_shared<const EnumStateStringConverter<E>> (*names);
        return IntBasedStateStringConverter::getShared();
    }
};
} // namespace lullspan
