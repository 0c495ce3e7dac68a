/*
 * Defines the "SmoothingCurveElement" registry and sixteen attributes: a line thickness and a
 * handle radius as floats, then seven interaction-state colours for the curve and seven for its
 * handle. Only the element's own registry is offered; there is no variant with base entries.
 */
#include "ui/attributes/kinds/SmoothingCurveElementAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
// Built on first use, so the definitions below, which all call this function while they are being
// initialised, never see an unconstructed registry.
AttributeRegistry& SmoothingCurveElementAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("SmoothingCurveElement");
    return registry;
}

// THICKNESS, HANDLE_RADIUS, NORMAL and HANDLE_NORMAL pass 0 as their last argument; the twelve
// state variants pass 1.
const FloatAttribute SmoothingCurveElementAttributes::THICKNESS (attributeRegistry(), "THICKNESS", 0);
const FloatAttribute SmoothingCurveElementAttributes::HANDLE_RADIUS (attributeRegistry(), "HANDLE_RADIUS", 0);
const ColourAttribute SmoothingCurveElementAttributes::NORMAL (attributeRegistry(), "NORMAL", 0);
const ColourAttribute SmoothingCurveElementAttributes::OVER (attributeRegistry(), "OVER", 1);
const ColourAttribute SmoothingCurveElementAttributes::DOWN (attributeRegistry(), "DOWN", 1);
const ColourAttribute SmoothingCurveElementAttributes::ON (attributeRegistry(), "ON", 1);
const ColourAttribute SmoothingCurveElementAttributes::ON_OVER (attributeRegistry(), "ON_OVER", 1);
const ColourAttribute SmoothingCurveElementAttributes::ON_DOWN (attributeRegistry(), "ON_DOWN", 1);
const ColourAttribute SmoothingCurveElementAttributes::DISABLED (attributeRegistry(), "DISABLED", 1);
// Handle colours follow the same seven-state order as the curve colours above, starting with their
// own entry that passes 0.
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_NORMAL (attributeRegistry(), "HANDLE_NORMAL", 0);
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_OVER (attributeRegistry(), "HANDLE_OVER", 1);
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_DOWN (attributeRegistry(), "HANDLE_DOWN", 1);
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_ON (attributeRegistry(), "HANDLE_ON", 1);
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_ON_OVER (attributeRegistry(), "HANDLE_ON_OVER", 1);
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_ON_DOWN (attributeRegistry(), "HANDLE_ON_DOWN", 1);
const ColourAttribute SmoothingCurveElementAttributes::HANDLE_DISABLED (attributeRegistry(), "HANDLE_DISABLED", 1);
} // namespace lullspan
