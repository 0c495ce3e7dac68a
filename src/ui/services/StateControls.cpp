/*
 * Maps each state key to a list of controls and listens to every control, so that a deleted
 * control is removed from all lists.
 */
#include "ui/services/StateControls.h"

#include "core/util/MessageThreadCheck.h"

#include <set>
#include <vector>

namespace lullspan
{
StateControls::StateControls (const ServiceProvider& serviceProvider) : ServiceProviderCarrier (serviceProvider)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
}

StateControls::~StateControls()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // A control may sit under several keys or appear twice under one key; the set removes each
    // listener only once.
    std::set<juce::Component*> listenedTo;
    for (auto& [key, controls] : controlsByKey)
        listenedTo.insert (controls.begin(), controls.end());
    for (auto* c : listenedTo)
        c->removeComponentListener (this);
}

void StateControls::addControl (Key key, juce::Component& control)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    controlsByKey[key].push_back (&control);
    control.addComponentListener (this); // JUCE ignores a second registration
}

void StateControls::removeControl (juce::Component& control)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    std::list<juce::Component*> removed;
    std::vector<Key> emptied;
    for (auto& [key, controls] : controlsByKey)
    {
        for (auto it = controls.begin(); it != controls.end();)
        {
            if (*it != &control)
            {
                ++it;
                continue;
            }
            // A run of adjacent duplicates is spliced out in one step and it jumps past the run;
            // the spliced nodes go to a local list that is freed on return.
            auto end = std::next (it);
            while (end != controls.end() && *end == &control)
                ++end;
            removed.splice (removed.end(), controls, it, end);
            it = end;
        }
        if (controls.empty())
            emptied.push_back (key);
    }
    // Keys are erased after the loop because erasing inside the range-for would invalidate its
    // iterator.
    for (auto key : emptied)
        controlsByKey.erase (key);
    control.removeComponentListener (this);
}

std::list<juce::Component*> StateControls::getControls (Key key) const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    const auto it = controlsByKey.find (key);
    // Returns a copy, so a caller can remove controls while walking it.
    return it != controlsByKey.end() ? it->second : std::list<juce::Component*> {};
}

void StateControls::componentBeingDeleted (juce::Component& component)
{
    removeControl (component);
}
} // namespace lullspan
