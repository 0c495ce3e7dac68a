#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
// A set of components that forgets each member while it is being deleted,
// so the set never hands out a dead component. Members are not owned.
template <typename ComponentType = juce::Component>
class AutoCleanComponentSet : public juce::ComponentListener
{
public:
    AutoCleanComponentSet() = default;
    AutoCleanComponentSet (const AutoCleanComponentSet&) = delete;
    AutoCleanComponentSet& operator= (const AutoCleanComponentSet&) = delete;

    ~AutoCleanComponentSet() override
    {
        for (typename juce::HashMap<ComponentType*, ComponentType*>::Iterator it (components); it.next();)
            it.getKey()->removeComponentListener (this);
    }

    // Adding a member twice keeps one entry.
    virtual void add (ComponentType* c)
    {
        if (c == nullptr)
            return;
        components.set (c, c);
        c->addComponentListener (this); // JUCE's listener list ignores duplicates
    }

    virtual void remove (ComponentType* c)
    {
        if (c == nullptr)
            return;
        c->removeComponentListener (this);
        components.remove (c);
    }

    void componentBeingDeleted (juce::Component& c) override { remove (static_cast<ComponentType*> (&c)); }

    bool contains (ComponentType* c) const { return components.contains (c); }
    int size() const noexcept { return components.size(); }

    template <typename Function>
    void forEach (Function&& f) const
    {
        for (typename juce::HashMap<ComponentType*, ComponentType*>::Iterator it (components); it.next();)
            f (*it.getValue());
    }

private:
    juce::HashMap<ComponentType*, ComponentType*> components;
};
} // namespace lullspan
