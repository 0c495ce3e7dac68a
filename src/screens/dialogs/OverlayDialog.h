#pragma once

#include "screens/dialogs/AbstractDialog.h"

namespace lullspan
{
// A dialog whose whole UI hangs below one outermost component, the overlay
// (the dimming box). The component tree owns the overlay, not the dialog.
class OverlayDialog : public AbstractDialog
{
public:
    ~OverlayDialog() override;

    // Deletes the overlay, and with it the whole UI and this dialog.
    void destroyUi() override;

    juce::Component* getOverlay() const noexcept { return overlay; }

protected:
    // Watches the overlay for its deletion.
    void setOverlay (juce::Component* newOverlay);

    juce::Component* overlay = nullptr;
};
} // namespace lullspan
