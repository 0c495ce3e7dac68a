#pragma once

#include "core/tasks/RecycableTaskFactory.h"
#include "core/util/AbstractBroadcaster.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// Base of every task factory whose tasks may cross into another domain.
// Tasks are stamped with their origin (the domain's factory they were first
// posted through) and their link owner; after a task has been performed it is
// offered over the link owner's links, and a linked factory that has a pipe
// for the task's type re-posts an equivalent task into its own domain. A task
// is never sent back to the factory it came from.
//
// Links and pipes are set up and removed on the message thread; the link list
// takes no lock, so it must not change while another thread performs tasks of
// the linked factories.
class LinkableTaskFactory : public RecycableTaskFactory
{
public:
    class LinkableTask : public TaskQueue::Task
    {
    public:
        // Runs the task, offers it to the links, then the after-run hook.
        void perform() override;

        // The task's own work in its domain.
        virtual void run() = 0;
        virtual void afterRun() {}

        LinkableTaskFactory* origin = nullptr;
        LinkableTaskFactory* linkOwner = nullptr;
    };

    class LinkableTaskFactoryListener
    {
    public:
        virtual void taskPerformed (TaskQueue::Task* task, LinkableTaskFactory* origin) = 0;
        virtual ~LinkableTaskFactoryListener() = default;
    };

    using LinkBroadcaster = AbstractBroadcaster<LinkableTaskFactoryListener>;

    // One directed link, owned by its source, listening to the source's performed tasks.
    class LinkableTaskFactoryLink : public LinkBroadcaster::SingleListener
    {
    public:
        LinkableTaskFactoryLink (LinkableTaskFactory& from, LinkableTaskFactory& to) noexcept
            : source (&from), target (&to)
        {
        }

        void taskPerformed (TaskQueue::Task* task, LinkableTaskFactory* taskOrigin) override;

        LinkableTaskFactory* source;
        LinkableTaskFactory* target;
    };

    // The receiving end of a link for some task types.
    class AbstractPipe
    {
    public:
        virtual void forward (TaskQueue::Task* task, LinkableTaskFactory* origin) = 0;
        virtual std::vector<const void*> getTypeIds() const = 0;
        virtual ~AbstractPipe() = default;
    };

    // Hands tasks of TaskType (identified by TaskType::typeId()) to a member
    // function of the receiving factory.
    template <typename TaskType, typename Factory>
    class Pipe : public AbstractPipe
    {
    public:
        using Handler = void (Factory::*) (TaskType&, LinkableTaskFactory*);

        Pipe (Factory& f, Handler h) noexcept : factory (f), handler (h) {}

        void forward (TaskQueue::Task* task, LinkableTaskFactory* origin) override
        {
            if (task != nullptr)
                (factory.*handler) (static_cast<TaskType&> (*task), origin);
        }

        std::vector<const void*> getTypeIds() const override { return { TaskType::typeId() }; }

    private:
        Factory& factory;
        Handler handler;
    };

    LinkableTaskFactory();
    ~LinkableTaskFactory() override;

    LinkableTaskFactory (const LinkableTaskFactory&) = delete;
    LinkableTaskFactory& operator= (const LinkableTaskFactory&) = delete;

    // Stamps the task (origin: this factory's link owner) and queues it.
    virtual void post (LinkableTask* task);
    // Stamps the task and queues it. The task's origin is the given one when
    // set and not this factory, else this factory's link owner.
    virtual void post (LinkableTask* task, LinkableTaskFactory* origin);

    // "<queue name>:<type name>", followed by "(<link owner>)" for a factory
    // whose tasks travel over another factory's links.
    virtual juce::String describe() const;

    // Hands the task to the pipe registered for its type, if any.
    virtual void findById (TaskQueue::Task* task, LinkableTaskFactory* origin);

    // Pushes into the attached queue; a factory without a queue dismisses the
    // task at once (a pooled task returns to its pool).
    virtual void passToQueue (TaskQueue::Task* task);

    static void link (LinkableTaskFactory& source, LinkableTaskFactory& target);
    // Removes every link from and to this factory.
    void unlinkAll();
    void addPipe (std::unique_ptr<AbstractPipe> pipe);

    LinkableTaskFactory* getLinkOwner() const noexcept { return linkOwner; }
    void setLinkOwner (LinkableTaskFactory* owner) noexcept { linkOwner = owner != nullptr ? owner : this; }

    int getOutgoingLinkCount() const noexcept { return static_cast<int> (outgoingLinks.size()); }
    int getIncomingLinkCount() const noexcept { return static_cast<int> (incomingLinks.size()); }

protected:
    // Sets the routing fields of a task; targeted factories add their target.
    virtual void stamp (LinkableTask& task, LinkableTaskFactory* origin);

    // Offers a performed task to this factory's links, in order.
    void offerToLinks (LinkableTask& task);

    // Declared first so that it is destroyed last: remaining listeners are
    // detached and running offers end.
    LinkBroadcaster linkListeners;
    LinkableTaskFactory* linkOwner;
    std::vector<std::unique_ptr<LinkableTaskFactoryLink>> outgoingLinks;
    std::vector<LinkableTaskFactoryLink*> incomingLinks;
    std::unordered_map<const void*, AbstractPipe*> pipesById;
    std::vector<std::unique_ptr<AbstractPipe>> pipes;
};

// A linkable factory whose tasks all carry one target object.
template <typename Target>
class TargetedTaskFactory : public LinkableTaskFactory
{
public:
    class TargetedTask : public LinkableTask
    {
    public:
        Target* target = nullptr;
    };

    explicit TargetedTaskFactory (Target* t = nullptr) noexcept : target (t) {}

    Target* getTarget() const noexcept { return target; }
    void setTarget (Target* t) noexcept { target = t; }

protected:
    void stamp (LinkableTask& task, LinkableTaskFactory* origin) override
    {
        LinkableTaskFactory::stamp (task, origin);
        if (auto* targeted = dynamic_cast<TargetedTask*> (&task))
            targeted->target = target;
    }

    Target* target;
};
} // namespace lullspan
