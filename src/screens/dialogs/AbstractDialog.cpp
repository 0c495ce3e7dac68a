/*
 * Manages a dialog's tree of child dialogs: showing and resizing walk down the tree, and
 * destruction unlinks a dialog from its parent.
 */
#include "screens/dialogs/AbstractDialog.h"

#include "core/util/MessageThreadCheck.h"

#include <algorithm>

namespace lullspan
{
AbstractDialog::~AbstractDialog()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (parentDialog != nullptr)
    {
        auto& siblings = parentDialog->childDialogs;
        // Unlinking keeps the parent from reaching a deleted child in show or resizeBy.
        siblings.erase (std::remove (siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void AbstractDialog::componentBeingDeleted (juce::Component&)
{
    // After this call no member may be touched, because the dialog no longer exists.
    delete this;
}

void AbstractDialog::createUi (const ServiceProvider&, juce::Component*)
{
}

void AbstractDialog::destroyUi()
{
}

void AbstractDialog::layout()
{
}

void AbstractDialog::show (const ServiceProvider& provider, juce::Component* parent)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    createUi (provider, parent);
    for (auto* child : childDialogs)
        child->show (provider, parent);
    // Layout runs last, so it sees the components of the dialog and of all its children.
    layout();
}

void AbstractDialog::resizeBy (const juce::Point<int>& delta)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    for (auto* child : childDialogs)
        child->resizeBy (delta);
}
} // namespace lullspan
