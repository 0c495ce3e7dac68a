#pragma once

#include "ui/attributes/Configurable.h"
#include "ui/components/BwComponent.h"
#include "ui/style/StyleWrapper.h"

#include <optional>

namespace lullspan
{
// A component with selectable style lists: it shows the list at its selected
// style index and takes its lists from style roles.
class ConfigurableElement : public BwComponent, public Configurable
{
public:
    explicit ConfigurableElement (const ServiceProvider& provider);
    ~ConfigurableElement() override;

    // Takes the natural size first (when there is one); a placement that
    // fixes a width or height overrides it.
    void addTo (juce::Component& parent, const Placement& placement) override;

    // Replaces the lists by the style's. An empty style changes nothing.
    virtual void setStyle (const StyleWrapper& style);

    // Lays the style's lists over the current ones, index by index. Lists
    // without a counterpart in the style stay as they are; an empty style
    // changes nothing.
    virtual void addStyle (const StyleWrapper& style);

    // The element's natural size (width, height), if it has one.
    virtual std::optional<juce::Point<int>> getPreferredSize();
};
} // namespace lullspan
