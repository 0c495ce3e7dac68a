#include "screens/dialogs/OverlayDialog.h"

namespace lullspan
{
OverlayDialog::~OverlayDialog()
{
    // Reached through the overlay's deletion, which is telling its listeners
    // now; JUCE lets a listener leave during that call.
    if (overlay != nullptr)
        overlay->removeComponentListener (this);
}

void OverlayDialog::setOverlay (juce::Component* newOverlay)
{
    overlay = newOverlay;
    if (overlay != nullptr)
        overlay->addComponentListener (this);
}

void OverlayDialog::destroyUi()
{
    if (overlay != nullptr)
        delete overlay; // deletes this dialog on the way: touch nothing after it
}
} // namespace lullspan
