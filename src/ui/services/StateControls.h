#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <list>
#include <map>

namespace lullspan
{
// The controls bound to each state value ("StateControls", editor domain),
// keyed by one pointer-sized value per state. It does not own the controls;
// a deleted control leaves every list by itself, and a key left without
// controls is erased. Message thread only.
class StateControls : public ServiceProviderCarrier, public juce::ComponentListener, public Service
{
public:
    using Key = const void*;

    explicit StateControls (const ServiceProvider& provider);
    ~StateControls() override;

    void addControl (Key key, juce::Component& control);

    // Removes the control from every key's list.
    void removeControl (juce::Component& control);

    // The controls of the key in the order they were added (empty: none).
    std::list<juce::Component*> getControls (Key key) const;
    int getNumKeys() const noexcept { return static_cast<int> (controlsByKey.size()); }

    void componentBeingDeleted (juce::Component& component) override;

private:
    std::map<Key, std::list<juce::Component*>> controlsByKey;
};
} // namespace lullspan
