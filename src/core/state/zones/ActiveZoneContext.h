#pragma once

#include "core/state/zones/LocalZone.h"
#include "core/state/zones/ZoneContext.h"

#include <cstdint>

namespace lullspan
{
// The zone of a dispatched state copy (kind 2 audio, 3 message). Each
// dispatcher owns one; its disposer is the copy's disposer node.
class ActiveZoneContext final : public ZoneContext
{
public:
    ActiveZoneContext (std::uint8_t zoneKind, Disposer* zoneDisposer) noexcept
        : kind (zoneKind), disposer (zoneDisposer)
    {
    }

    int getKind() const override { return kind; }

    // Without a disposer of its own the zone releases at once, like the
    // local zone.
    Disposer& getDisposer() override
    {
        return disposer != nullptr ? *disposer : static_cast<Disposer&> (LocalZoneDisposer::get());
    }

    void setDisposer (Disposer* newDisposer) noexcept { disposer = newDisposer; }

private:
    std::uint8_t kind;
    Disposer* disposer;
};
} // namespace lullspan
