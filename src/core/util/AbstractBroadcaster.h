#pragma once

#include "core/util/IterationSafeList.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace lullspan
{
// A list of listeners of interface T that may be changed while it is being
// iterated (on the same thread): listeners may add or remove themselves or
// others, or destroy the broadcaster, from inside a call.
//
// Listeners that derive from AbstractListener are told when the broadcaster
// lets them go (broadcasterDeleted); plain T listeners are simply forgotten.
// Destroying the broadcaster detaches and informs every listener and ends
// running iterations (their cursors are set to -1000).
template <typename T>
class AbstractBroadcaster
{
public:
    static_assert (std::is_polymorphic_v<T>, "listener interfaces are polymorphic");

    using ListenerType = T;

    // The bookkeeping face of a listener: which broadcasters it is attached to.
    class AbstractListener : public T
    {
    public:
        ~AbstractListener() override = default;

        virtual std::vector<AbstractBroadcaster*> getBroadcasters() const = 0;
        virtual void addBroadcaster (AbstractBroadcaster* broadcaster) = 0;
        // The broadcaster let this listener go (removal or its destruction).
        virtual void broadcasterDeleted (AbstractBroadcaster* broadcaster) = 0;
    };

    // A listener that may be attached to any number of broadcasters. With
    // autoDelete set it is owned by them and deletes itself once the last one
    // lets it go. Its destructor leaves every broadcaster it is attached to.
    class Listener : public AbstractListener
    {
    public:
        explicit Listener (bool shouldAutoDelete = false) noexcept : autoDelete (shouldAutoDelete ? 1 : 0) {}

        ~Listener() override
        {
            const auto copy = broadcasters;
            broadcasters.clear();
            for (auto* b : copy)
                b->removeFromList (this);
        }

        std::vector<AbstractBroadcaster*> getBroadcasters() const override { return broadcasters; }

        void addBroadcaster (AbstractBroadcaster* broadcaster) override
        {
            if (std::find (broadcasters.begin(), broadcasters.end(), broadcaster) == broadcasters.end())
                broadcasters.push_back (broadcaster);
        }

        void broadcasterDeleted (AbstractBroadcaster* broadcaster) override
        {
            const auto it = std::find (broadcasters.begin(), broadcasters.end(), broadcaster);
            if (it == broadcasters.end())
                return;
            broadcasters.erase (it);
            if (autoDelete == 1 && broadcasters.empty())
                delete this;
        }

        bool isAutoDelete() const noexcept { return autoDelete == 1; }

    protected:
        int autoDelete;
        std::vector<AbstractBroadcaster*> broadcasters;
    };

    // A listener attached to at most one broadcaster at a time.
    class SingleListener : public AbstractListener
    {
    public:
        SingleListener() = default;

        ~SingleListener() override
        {
            if (auto* b = std::exchange (broadcaster, nullptr))
                b->removeFromList (this);
        }

        std::vector<AbstractBroadcaster*> getBroadcasters() const override
        {
            if (broadcaster == nullptr)
                return {};
            return { broadcaster };
        }

        void addBroadcaster (AbstractBroadcaster* b) override { setBroadcaster (b); }

        // Attaches to b, leaving the previous broadcaster's list first.
        void setBroadcaster (AbstractBroadcaster* b)
        {
            if (broadcaster == b)
                return;
            if (auto* old = std::exchange (broadcaster, nullptr))
                old->removeFromList (this);
            broadcaster = b;
        }

        void broadcasterDeleted (AbstractBroadcaster* b) override
        {
            if (broadcaster == b)
                broadcaster = nullptr;
        }

        AbstractBroadcaster* getBroadcaster() const noexcept { return broadcaster; }

    protected:
        AbstractBroadcaster* broadcaster = nullptr;
    };

    AbstractBroadcaster() = default;

    virtual ~AbstractBroadcaster()
    {
        // Detach every listener first; the list rules keep the walk valid
        // when a listener deletes or removes others while being told.
        while (listeners.size() > 0)
        {
            T* l = listeners.get (0);
            listeners.removeAt (0);
            if (auto* a = dynamic_cast<AbstractListener*> (l))
                a->broadcasterDeleted (this);
        }
        listeners.markDestroyed();
    }

    AbstractBroadcaster (const AbstractBroadcaster&) = delete;
    AbstractBroadcaster& operator= (const AbstractBroadcaster&) = delete;

    // Attaches a bookkeeping listener: appended once, and it records this broadcaster.
    void addListener (AbstractListener* listener)
    {
        if (listener == nullptr)
            return;
        addToList (listener);
        listener->addBroadcaster (this);
    }

    // Detaches a bookkeeping listener and tells it (an auto-delete listener
    // that is left without broadcasters deletes itself).
    void removeListener (AbstractListener* listener)
    {
        if (listener == nullptr)
            return;
        removeFromList (listener);
        listener->broadcasterDeleted (this);
    }

    // Plain list operations; running iterations keep their positions.
    bool addToList (T* listener) { return listener != nullptr && listeners.add (listener); }
    bool removeFromList (T* listener) { return listeners.remove (listener); }

    int getListenerCount() const noexcept { return std::max (0, listeners.size()); }
    T* getListener (int index) const { return listeners.get (index); }
    bool hasListener (const T* listener) const noexcept { return listeners.contains (const_cast<T*> (listener)); }

    // Calls f (T&) on every listener in registration order. Returns false
    // when the broadcaster was destroyed during a call; the caller must not
    // touch it then.
    template <typename F>
    bool callListeners (F&& f)
    {
        return listeners.forEach ([&f] (T* l) { f (*l); });
    }

    // Calls the member function on every listener with the arguments.
    template <typename... Params, typename... Args>
    bool call (void (T::*method) (Params...), Args&&... args)
    {
        return listeners.forEach ([&] (T* l) { (l->*method) (args...); });
    }

protected:
    IterationSafeList<T*> listeners;
};
} // namespace lullspan
