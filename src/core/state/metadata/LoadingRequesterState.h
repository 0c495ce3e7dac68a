#pragma once

#include "core/state/metadata/LoadingRequester.h"
#include "core/state/leaves/SimpleStateModel.h"

#include <algorithm>

namespace lullspan
{
// The metadata leaf that records who asked for the last load. It is written
// as an "int"; a value from outside the enumeration is held to its range.
class LoadingRequesterState final : public SimpleStateModel<LoadingRequester>
{
public:
    static constexpr int numValues = 4;

    explicit LoadingRequesterState (LoadingRequester initial = LoadingRequester::Default)
        : SimpleStateModel<LoadingRequester> (initial)
    {
    }

    bool constrainValue (LoadingRequester& candidate) const override
    {
        candidate = static_cast<LoadingRequester> (std::clamp (static_cast<int> (candidate), 0, numValues - 1));
        return true;
    }
};
} // namespace lullspan
