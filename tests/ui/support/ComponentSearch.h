#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace lullspan::test
{
// Every component of type T below c, depth first, in child order.
template <typename T>
void collect (juce::Component& c, std::vector<T*>& out)
{
    for (auto* child : c.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (child))
            out.push_back (t);
        collect (*child, out);
    }
}
} // namespace lullspan::test
