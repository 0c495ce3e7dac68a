#pragma once

#include "core/state/zones/Disposer.h"
#include "core/state/zones/ZoneContext.h"

namespace lullspan
{
// The disposer of nodes outside any dispatched copy: releases at once.
class LocalZoneDisposer final : public Disposer
{
public:
    static LocalZoneDisposer& get();

    // Takes the reference out of the caller's variable and releases it.
    void dispose (std::shared_ptr<void>& object) override;
    void dispose (Deletable* object) override;
    using Disposer::dispose;
};

// The zone (kind 1) of every node that belongs to no dispatched copy.
class LocalZoneContext final : public ZoneContext
{
public:
    static LocalZoneContext& get();

    int getKind() const override { return 1; }
    Disposer& getDisposer() override { return LocalZoneDisposer::get(); }
};
} // namespace lullspan
