#pragma once

#include "core/services/Service.h"
#include "ui/images/AutoCleanComponentSet.h"

namespace lullspan
{
// Keeps the components that may be drawn from a cached image and switches
// that cache on or off for all of them ("BufferedImageHandler", editor
// domain). Deleted components leave the set by themselves. Message thread.
class BufferedImageHandler : public Service
{
public:
    BufferedImageHandler() = default;
    ~BufferedImageHandler() override = default;

    // Registers the component and gives it the current choice.
    void addComponent (juce::Component& component);
    void setBuffered (bool shouldBuffer);
    bool isBuffered() const noexcept { return buffered; }
    bool isRegistered (juce::Component& component) const { return components.contains (&component); }
    int getNumRegistered() const noexcept { return components.size(); }

private:
    void apply (juce::Component& component) const;

    bool buffered = false;
    AutoCleanComponentSet<juce::Component> components;
};
} // namespace lullspan
