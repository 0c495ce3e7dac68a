/*
 * Fixed display labels for the enumerated parameters; the fade-time list pairs each value 0 to 10
 * with its label.
 */
#include "product/state/EnumValueNames.h"

#include "product/state/values/FadeTimeNames.h"

namespace lullspan
{
const std::array<const char*, 9> lfoLengthNames { "1/16", "1/8 T", "1/8", "1/4", "1/2",
                                                  "1 Bar", "2 Bars", "4 Bars", "8 Bars" };

const std::array<const char*, 3> modeNames { "1.5x", "2x", "4x" };

const std::vector<EnumName>& fadeTimeNames()
{
    // Built on the first call and kept for the process; later calls return the same vector.
    static const std::vector<EnumName> names {
        { 0, "Instant" }, { 1, "Fast" },    { 2, "1/16" },   { 3, "1/8" },
        { 4, "1/4" },     { 5, "1/2" },     { 6, "1 Bar" },  { 7, "2 Bars" },
        { 8, "4 Bars" },  { 9, "8 Bars" }, { 10, "16 Bars" }
    };
    return names;
}
} // namespace lullspan
