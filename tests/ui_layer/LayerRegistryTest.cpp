#include "ui/attributes/kinds/LayerAttributes.h"

#include <gtest/gtest.h>

#include <set>

// Built into a binary of its own that uses nothing of the UI library but the
// "Layer" registry: a static-library link only keeps object files that are
// referenced, so this shows that using the registry alone brings every
// attribute that registers in it.
namespace lullspan::LayerRegistryTest
{
namespace
{
TEST (LayerRegistryAlone, HoldsExactlyTheSixLayerAttributes)
{
    const AttributeRegistry& registry = LayerAttributes::attributeRegistry();
    EXPECT_EQ (registry.getName(), "Layer");
    EXPECT_EQ (&registry, &layerAttributeRegistry());

    std::set<juce::String> ids;
    for (const auto& [id, attribute] : registry.getAttributes())
    {
        EXPECT_EQ (attribute->getId(), id);
        ids.insert (id.toString());
    }

    const std::set<juce::String> expected { "Layer#COLOUR",          "Layer#FROZEN_COLOUR", "Layer#CLIPPING_COLOUR",
                                            "Layer#DRAW_LINE_WHEN_CLEAR", "Layer#DRAW_CLIPPING", "Layer#THRESHOLD_COLOUR" };
    EXPECT_EQ (ids, expected);
    EXPECT_EQ (registry.size(), 6);
}
} // namespace
} // namespace lullspan::LayerRegistryTest
