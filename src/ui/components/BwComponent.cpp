#include "ui/components/BwComponent.h"

#include "ui/components/Placement.h"

namespace lullspan
{
BwComponent::BwComponent (const ServiceProvider& p) : ServiceProviderCarrier (p) {}

BwComponent::~BwComponent()
{
    // Each child is detached (with the usual notifications) before it goes.
    while (getNumChildComponents() > 0)
    {
        auto* child = getChildComponent (getNumChildComponents() - 1);
        removeChildComponent (child);
        delete child;
    }
}

void BwComponent::addTo (juce::Component& parent, const Placement& placement)
{
    placement.applyTo (*this);
    setVisible (true);
    parent.addChildComponent (this, -1);
}
} // namespace lullspan
