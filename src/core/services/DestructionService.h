#pragma once

#include "core/services/Service.h"

#include <functional>
#include <utility>

namespace lullspan
{
// A service whose only job is to run a function when its domain destroys it.
// Registered last, it runs first when the domain closes.
class DestructionService : public Service
{
public:
    DestructionService() = default;
    explicit DestructionService (std::function<void()> f) : function (std::move (f)) {}

    ~DestructionService() override
    {
        if (function)
            function();
    }

    void setFunction (std::function<void()> f) { function = std::move (f); }

    DestructionService (const DestructionService&) = delete;
    DestructionService& operator= (const DestructionService&) = delete;

private:
    std::function<void()> function;
};
} // namespace lullspan
