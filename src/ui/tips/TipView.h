#pragma once

#include "core/events/EventResponder.h"
#include "ui/attributes/kinds/TipViewAttributes.h"
#include "ui/controls/CompositeControl.h"
#include "ui/names/ElementNames.h"

#include <memory>

namespace lullspan
{
class TaskQueue;
class TipViewLayout;

// The one-line strip that shows the tip of the control under the mouse.
// Tip events (id 1) may arrive in bursts; after each drain of the message
// domain's task queue the latest one is shown, line breaks as spaces, and
// the strip hides while the tip is empty. Its layout scrolls texts that do
// not fit. The owner adds the four named elements.
class TipView : public CompositeControl, public EventResponder, public TipViewAttributes, public TipViewLayoutElementNames
{
public:
    TipView (const ServiceProvider& provider, const StyleWrapper& style);
    ~TipView() override;

    void updateAppearance() override;
    const AttributeRegistry& getAttributeRegistry() const override;
    void stylesChanged() override;
    void handleEvent (const Event& event) override;

    // Shows the latest tip, if any arrived since the last call (run after
    // every drain of the queue).
    void perform();

    TipViewLayout& getTipLayout() const noexcept;
    const juce::String& getShownText() const noexcept { return shownText; }

private:
    // The queue owns the task that calls perform; the view and the queue may
    // go in either order, so each tells the other through this shared link.
    struct DrainLink;
    class ForwardingTask;

    TaskQueue* taskQueue = nullptr;
    std::shared_ptr<DrainLink> link;
    juce::String shownText;
    int pendingCount = 0;
    juce::String pendingText;
};
} // namespace lullspan
