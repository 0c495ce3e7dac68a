#pragma once

#include "core/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
class Placement;

// The base of every widget: a component that can look up the editor's
// services and owns the children added to it (it deletes them, last added
// first, when it is destroyed).
class BwComponent : public juce::Component, public ServiceProviderCarrier
{
public:
    explicit BwComponent (const ServiceProvider& provider);
    ~BwComponent() override;

    // Applies the placement, shows the component and adds it on top of the
    // parent's children.
    virtual void addTo (juce::Component& parent, const Placement& placement);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BwComponent)
};
} // namespace lullspan
