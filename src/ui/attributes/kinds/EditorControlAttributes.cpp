#include "ui/attributes/kinds/EditorControlAttributes.h"

// The registry and the attributes live in this one file: a binary that uses
// the registry then always links every attribute that registers in it.
namespace lullspan
{
AttributeRegistry& EditorControlAttributes::attributeRegistry()
{
    static AttributeRegistry registry ("EditorControl");
    return registry;
}

const FontAttribute EditorControlAttributes::FONT (attributeRegistry(), "FONT");
const ColourAttribute EditorControlAttributes::TEXT (attributeRegistry(), "TEXT", 0);
const ColourAttribute EditorControlAttributes::CARET (attributeRegistry(), "CARET", 0);
const ColourAttribute EditorControlAttributes::SELECTED_TEXT (attributeRegistry(), "SELECTED_TEXT", 1);
const ColourAttribute EditorControlAttributes::SELECTED_TEXT_BACK (attributeRegistry(), "SELECTED_TEXT_BACK", 1);
const BoolAttribute EditorControlAttributes::SELECT_ALL_WHEN_FOCUSED (attributeRegistry(), "SELECT_ALL_WHEN_FOCUSED");
const BoolAttribute EditorControlAttributes::CARET_VISIBLE (attributeRegistry(), "CARET_VISIBLE");
const JustificationAttribute EditorControlAttributes::JUSTIFICATION (attributeRegistry(), "JUSTIFICATION");
const BordersAttribute EditorControlAttributes::BORDERS (attributeRegistry(), "BORDERS", 1);
const BoolAttribute EditorControlAttributes::STAY_FOCUSED (attributeRegistry(), "STAY_FOCUSED");
} // namespace lullspan
