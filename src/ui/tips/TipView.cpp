/*
 * Shows the latest tip on a strip and folds bursts of events together. handleEvent only stores the
 * newest text and counts it. perform, which is called by a task the message queue keeps, applies
 * that text once per drain. The view and the task share DrainLink, so either can go first: the
 * view clears its pointer so the task does nothing, and the task clears its own so the view does
 * not remove a deleted task.
 */
#include "ui/tips/TipView.h"

#include "core/events/AbstractEventDispatcher.h"
#include "core/tasks/TaskQueue.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipViewLayout.h"

namespace lullspan
{
struct TipView::DrainLink
{
    TipView* view = nullptr;
    TaskQueue::Task* task = nullptr; // null once the queue has deleted it
};

class TipView::ForwardingTask final : public TaskQueue::Task
{
public:
    explicit ForwardingTask (std::shared_ptr<DrainLink> l) : link (std::move (l)) { link->task = this; }
    ~ForwardingTask() override { link->task = nullptr; }

    void perform() override
    {
        // The view may already be gone while the queue still holds this task.
        if (link->view != nullptr)
            link->view->perform();
    }

private:
    std::shared_ptr<DrainLink> link;
};

TipView::TipView (const ServiceProvider& p, const StyleWrapper& style)
    : CompositeControl (p, ValueAdapterCarrier {}, new TipViewLayout()),
      EventResponder (p, ServiceDomain::Editor),
      link (std::make_shared<DrainLink>())
{
    if (auto* d = getDispatcher())
        d->addResponder (this, EventId::Message);

    link->view = this;
    taskQueue = p.getService<TaskQueue> (ServiceDomain::Message);
    taskQueue->addPostTask (std::make_unique<ForwardingTask> (link));

    setInterceptsMouseClicks (false, false);
    setStyle (style);
}

TipView::~TipView()
{
    link->view = nullptr;
    // Removes the task only if the queue has not deleted it already.
    if (link->task != nullptr)
        taskQueue->removePostTask (link->task, true);
    if (auto* d = getDispatcher())
        d->removeResponder (this);
}

TipViewLayout& TipView::getTipLayout() const noexcept
{
    return *static_cast<TipViewLayout*> (getLayout());
}

void TipView::handleEvent (const Event& event)
{
    pendingText = event.text();
    ++pendingCount;
}

void TipView::perform()
{
    if (pendingCount <= 0)
        return;
    pendingCount = 0;
    // An unchanged tip needs no relayout; only the count is reset.
    if (pendingText == shownText)
        return;

    shownText = pendingText;
    // The strip is one line, so line breaks become spaces.
    const auto display = shownText.replaceCharacter ('\n', ' ').replaceCharacter ('\r', ' ');
    if (auto* text = dynamic_cast<TextElement*> (findElement (juce::Identifier (TEXT_ELEMENT))))
    {
        text->setText (display);
        // An empty tip hides the strip.
        setVisible (display.isNotEmpty());
        performLayout();
    }
}

void TipView::updateAppearance()
{
    performLayout();
}

const AttributeRegistry& TipView::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void TipView::stylesChanged()
{
    updateAppearance();
}
} // namespace lullspan
