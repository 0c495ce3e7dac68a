/*
 * Routes pooled tasks between factories of different domains. Posting stamps a task with its link
 * owner and origin and pushes it to the queue. When the queue performs the task, it runs first;
 * then its link owner offers it to each outgoing link. The link's target looks up a pipe by the
 * task's type id, and the pipe's handler receives the task. Links are owned by their source and
 * recorded by their target; unlinkAll and the destructor remove both sides.
 */
#include "core/tasks/LinkableTaskFactory.h"

#include <algorithm>
#include <typeinfo>

namespace lullspan
{
void LinkableTaskFactory::LinkableTask::perform()
{
    // The links see the task only after its own run, and afterRun comes after the offer.
    run();
    if (linkOwner != nullptr)
        linkOwner->offerToLinks (*this);
    afterRun();
}

void LinkableTaskFactory::LinkableTaskFactoryLink::taskPerformed (TaskQueue::Task* task, LinkableTaskFactory* taskOrigin)
{
    // A task whose origin is F stops at a link that targets F, so a forwarded task cannot bounce
    // back.
    if (target == taskOrigin)
        return; // never back into the domain the task came from
    target->findById (task, taskOrigin);
}

//==============================================================================
LinkableTaskFactory::LinkableTaskFactory() : linkOwner (this)
{
}

LinkableTaskFactory::~LinkableTaskFactory()
{
    // The link owner is set back to this factory before unlinking, so teardown works on this
    // factory's own links.
    linkOwner = this;
    unlinkAll();
    // Pipes are owned here; the id map only points into them.
    while (! pipes.empty())
        pipes.pop_back();
    pipesById.clear();
}

void LinkableTaskFactory::post (LinkableTask* task)
{
    post (task, this);
}

void LinkableTaskFactory::post (LinkableTask* task, LinkableTaskFactory* origin)
{
    if (task == nullptr)
        return;
    stamp (*task, origin);
    passToQueue (task);
}

void LinkableTaskFactory::stamp (LinkableTask& task, LinkableTaskFactory* origin)
{
    task.linkOwner = linkOwner;
    // Example: factory B posting with origin A stamps A; posting with null or with B itself stamps
    // B's link owner.
    task.origin = (origin != nullptr && origin != this) ? origin : linkOwner;
}

void LinkableTaskFactory::passToQueue (TaskQueue::Task* task)
{
    if (task == nullptr)
        return;
    if (queue != nullptr)
        queue->push (task);
    else
        task->dismiss();
}

void LinkableTaskFactory::offerToLinks (LinkableTask& task)
{
    auto* origin = task.origin;
    linkListeners.callListeners ([&task, origin] (LinkableTaskFactoryListener& l) { l.taskPerformed (&task, origin); });
}

void LinkableTaskFactory::findById (TaskQueue::Task* task, LinkableTaskFactory* origin)
{
    if (task == nullptr)
        return;
    const auto it = pipesById.find (task->getTypeId());
    // A type without a pipe is ignored, and the task is not forwarded.
    if (it != pipesById.end() && it->first != nullptr)
        it->second->forward (task, origin);
}

juce::String LinkableTaskFactory::describe() const
{
    juce::String text = (queue != nullptr ? queue->getName() : juce::String()) + ":" + typeid (*this).name();
    if (linkOwner != nullptr && linkOwner != this)
        text << "(" << linkOwner->describe() << ")";
    return text;
}

void LinkableTaskFactory::link (LinkableTaskFactory& source, LinkableTaskFactory& target)
{
    auto owned = std::make_unique<LinkableTaskFactoryLink> (source, target);
    auto* l = owned.get();
    // The target keeps a raw pointer, so its own unlinkAll can find the link and remove it from
    // the source.
    target.incomingLinks.push_back (l);
    source.outgoingLinks.push_back (std::move (owned));
    source.linkListeners.addListener (l);
}

void LinkableTaskFactory::unlinkAll()
{
    for (auto& l : outgoingLinks)
    {
        auto& in = l->target->incomingLinks;
        // Each outgoing link leaves its target's incoming list first, so no target points at a
        // link that is about to be deleted.
        in.erase (std::remove (in.begin(), in.end(), l.get()), in.end());
    }

    // Exchanging first lets the loop walk a detached list while the sources' lists change.
    const auto incoming = std::exchange (incomingLinks, {});
    for (auto* l : incoming)
    {
        auto& out = l->source->outgoingLinks;
        const auto it = std::find_if (out.begin(), out.end(), [l] (const auto& o) { return o.get() == l; });
        if (it != out.end())
        {
            // The link is moved out before the erase and deleted at the end of this block.
            auto doomed = std::move (*it);
            out.erase (it);
        }
    }

    // A deleted link leaves the listener list it is attached to.
    auto outgoing = std::exchange (outgoingLinks, {});
    while (! outgoing.empty())
        outgoing.pop_back();
}

void LinkableTaskFactory::addPipe (std::unique_ptr<AbstractPipe> pipe)
{
    if (pipe == nullptr)
        return;
    // Each of the pipe's type ids maps to it; a later pipe with the same id replaces the mapping,
    // and both pipes stay owned.
    for (const auto* id : pipe->getTypeIds())
        if (id != nullptr)
            pipesById[id] = pipe.get();
    pipes.push_back (std::move (pipe));
}
} // namespace lullspan
