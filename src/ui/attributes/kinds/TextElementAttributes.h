#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "TextElement", read by the text element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct TextElementAttributes
{
    static AttributeRegistry& attributeRegistry();

    // The registry that the element answers: its own plus the base entries.
    static const AttributeRegistry& registryWithBaseEntries();

    static const FontAttribute FONT;
    static const ColourAttribute COLOUR;
    static const BordersAttribute BORDERS;
    static const JustificationAttribute JUSTIFICATION;
    static const FloatAttribute LINE_SPACING;
    static const IntAttribute MAX_TEXT_WIDTH;
};
} // namespace lullspan
