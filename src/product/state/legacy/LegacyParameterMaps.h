#pragma once

namespace lullspan
{

/** How the stored values of record version 0 become those of version 1.
    Both work in single precision, in the exact order of operations the
    earlier product used, so converted records match it bit for bit. */
namespace LegacyParameterMaps
{
    /** Version 0 had ten fade-time steps, version 1 has eleven: old step i
        (min (truncate ((v + 0.00001) * 10), 9)) becomes new step i, stored
        as i / 11. Values below 0 count as step 0; a value that is not
        finite is returned as it is, so the record is refused as damaged
        rather than read as a step. */
    float fadeTimeVersion0To1 (float value) noexcept;

    /** The smoothing control's curve changed: values below 0.45 and above
        0.55 move along a cube-root curve, the middle band stays. */
    float smoothingVersion0To1 (float value) noexcept;
}

} // namespace lullspan
