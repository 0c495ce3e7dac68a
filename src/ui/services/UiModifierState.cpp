/*
 * Samples the modifier keys as a pre-drain task of the message queue and publishes each key, plus
 * a combined Ctrl+Alt+Command flag, as state values. A listener on the combined flag shows or
 * hides the registered components.
 */
#include "ui/services/UiModifierState.h"

namespace lullspan
{
UiModifierState::UiModifierState (TaskQueue& messageQueue)
    : link (messageQueue, *this, DrainTaskLink::Stage::preDrain)
{
    heldListener = ctrlAltCommandDown.createFunctionListener (
        [this] (StateUpdateContext)
        {
            const bool held = ctrlAltCommandDown.getValue();
            shownWhileHeld.forEach ([held] (juce::Component& c) { c.setVisible (held); });
        });
}

UiModifierState::~UiModifierState()
{
    // The queue link goes with its member; the listener before the models.
    heldListener.reset();
}

int UiModifierState::readModifierBits() const
{
    if (modifierSource)
        return modifierSource();

    // Bit layout: 1 shift, 2 ctrl, 4 alt, 8 command; a set modifierSource replaces the keyboard
    // and must use the same layout.
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    return (mods.isShiftDown() ? 1 : 0) | (mods.isCtrlDown() ? 2 : 0) | (mods.isAltDown() ? 4 : 0)
           | (mods.isCommandDown() ? 8 : 0);
}

void UiModifierState::perform()
{
    const int bits = readModifierBits();
    shiftDown.setValue ((bits & 1) != 0);
    ctrlDown.setValue ((bits & 2) != 0);
    altDown.setValue ((bits & 4) != 0);
    commandDown.setValue ((bits & 8) != 0);
    // 14 is 2|4|8, so all three keys must be down and shift is ignored: bits 15 give true, bits 6
    // give false.
    ctrlAltCommandDown.setValue ((bits & 14) == 14);
}

void UiModifierState::addShownWhileCtrlAltCommand (juce::Component& component)
{
    shownWhileHeld.add (&component);
    component.setVisible (ctrlAltCommandDown.getValue());
}
} // namespace lullspan
