/*
 * Holds a lazily created, shared identifier naming the back element.
 */
#include "ui/controls/ElementId.h"

namespace lullspan::ElementNames
{
const juce::Identifier& back()
{
    static const juce::Identifier name ("BACK");
    return name;
}
} // namespace lullspan::ElementNames
