#pragma once

#include "core/services/ServiceProvider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace lullspan
{
// A dialog shown inside the editor, over a dimmed editor, in a parent
// component (the dialog layer). Its opener creates it with new and never
// deletes it: the dialog watches its outermost component and deletes itself
// when that component is deleted. It reports at most one result.
// Message thread only.
class AbstractDialog : public juce::ComponentListener
{
public:
    AbstractDialog() = default;
    ~AbstractDialog() override;

    AbstractDialog (const AbstractDialog&) = delete;
    AbstractDialog& operator= (const AbstractDialog&) = delete;

    // The watched component goes: the dialog goes with it.
    void componentBeingDeleted (juce::Component& component) override;

    // Builds the components under the parent (nothing here).
    virtual void createUi (const ServiceProvider& provider, juce::Component* parent);
    // Deletes the components (nothing here).
    virtual void destroyUi();
    // Arranges the rows once every component exists (nothing here).
    virtual void layout();
    // createUi, then the child dialogs' show, then layout.
    virtual void show (const ServiceProvider& provider, juce::Component* parent);
    // The child dialogs' resizeBy; subclasses resize themselves after this.
    virtual void resizeBy (const juce::Point<int>& delta);
    virtual AbstractDialog* getParentDialog() { return parentDialog; }

    bool isClosed() const noexcept { return closed; }
    const std::vector<AbstractDialog*>& getChildDialogs() const noexcept { return childDialogs; }

    // Called with a link's target when the user clicks a link in one of the
    // dialog's text rows; empty: links do nothing.
    std::function<void (const juce::String&)> urlOpener;

protected:
    // Set once, when the dialog closes itself or learns that its components
    // are being deleted.
    bool closed = false;
    AbstractDialog* parentDialog = nullptr;
    std::vector<AbstractDialog*> childDialogs;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (AbstractDialog)
};
} // namespace lullspan
