#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "SmoothingCurveElement"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct SmoothingCurveElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const FloatAttribute THICKNESS;
    static const FloatAttribute HANDLE_RADIUS;
    static const ColourAttribute NORMAL;
    static const ColourAttribute OVER;
    static const ColourAttribute DOWN;
    static const ColourAttribute ON;
    static const ColourAttribute ON_OVER;
    static const ColourAttribute ON_DOWN;
    static const ColourAttribute DISABLED;
    static const ColourAttribute HANDLE_NORMAL;
    static const ColourAttribute HANDLE_OVER;
    static const ColourAttribute HANDLE_DOWN;
    static const ColourAttribute HANDLE_ON;
    static const ColourAttribute HANDLE_ON_OVER;
    static const ColourAttribute HANDLE_ON_DOWN;
    static const ColourAttribute HANDLE_DISABLED;
};
} // namespace lullspan
