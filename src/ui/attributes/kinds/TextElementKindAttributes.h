#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "TextElementKind", read by the styled text kinds of a text element.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct TextElementKindAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const ColourAttribute KIND_COLOUR;
    static const FontAttribute KIND_FONT;
};
} // namespace lullspan
