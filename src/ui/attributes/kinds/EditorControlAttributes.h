#pragma once

#include "ui/attributes/ConfigurableAttribute.h"

namespace lullspan
{
// The style vocabulary of "EditorControl"; no element of this system reads it yet.
// Element classes of the kind derive from this, so that code names the
// attributes as members of the element.
struct EditorControlAttributes
{
    static AttributeRegistry& attributeRegistry();

    static const FontAttribute FONT;
    static const ColourAttribute TEXT;
    static const ColourAttribute CARET;
    static const ColourAttribute SELECTED_TEXT;
    static const ColourAttribute SELECTED_TEXT_BACK;
    static const BoolAttribute SELECT_ALL_WHEN_FOCUSED;
    static const BoolAttribute CARET_VISIBLE;
    static const JustificationAttribute JUSTIFICATION;
    static const BordersAttribute BORDERS;
    static const BoolAttribute STAY_FOCUSED;
};
} // namespace lullspan
