#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "RangeSliderControl", read by the range slider.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct RangeSliderControlAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const FloatAttribute MINIMUM_DISTANCE;
    static const IntAttribute MINIMUM_MIDDLE_SIZE;
    static const BordersAttribute BORDERS;
    static const IntAttribute HANDLE_SIZE;
    static const IntAttribute HANDLE_INDENT;
};
} // namespace lullspan
