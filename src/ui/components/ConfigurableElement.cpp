#include "ui/components/ConfigurableElement.h"

namespace lullspan
{
ConfigurableElement::ConfigurableElement (const ServiceProvider& p) : BwComponent (p) {}

// The lists go before the children (the Configurable part is destroyed first).
ConfigurableElement::~ConfigurableElement() = default;

void ConfigurableElement::addTo (juce::Component& parent, const Placement& placement)
{
    if (const auto size = getPreferredSize())
        setBounds (getX(), getY(), size->x, size->y);
    BwComponent::addTo (parent, placement);
}

void ConfigurableElement::setStyle (const StyleWrapper& style)
{
    AttributeListSet copy = StyleWrapper::resolve (style, getServiceProvider());
    if (copy.empty())
        return;
    replaceLists (std::move (copy));
}

void ConfigurableElement::addStyle (const StyleWrapper& style)
{
    const AttributeListSet& added = StyleWrapper::resolve (style, getServiceProvider());
    if (added.empty())
        return;

    // A style with fewer lists than the element leaves the remaining lists
    // untouched; one with more lists adds nothing beyond the element's count.
    AttributeListSet merged = getLists();
    const auto common = std::min (merged.size(), added.size());
    for (std::size_t i = 0; i < common; ++i)
        merged[i] = AttributeList::merged (merged[i], added[i]);

    replaceLists (std::move (merged));
}

std::optional<juce::Point<int>> ConfigurableElement::getPreferredSize()
{
    return std::nullopt;
}
} // namespace lullspan
