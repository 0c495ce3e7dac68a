#pragma once

#include "core/services/Service.h"
#include "core/state/leaves/SimpleStateModel.h"
#include "core/tasks/TaskQueue.h"
#include "ui/images/AutoCleanComponentSet.h"
#include "ui/services/DrainTaskLink.h"

#include <functional>
#include <memory>

namespace lullspan
{
// The keyboard modifiers as state models ("UiModifierState", editor domain),
// polled before every drain of the message domain's task queue, so they
// change at most once per UI tick (a key pressed and released between two
// drains is not seen).
//
// The modifiers come from JUCE's real-time modifier query; there, command is
// the Ctrl key on Linux and Windows, so "control, option and command held"
// means Ctrl+Alt. Tests inject the bits through setModifierSource. The queue
// does not own this service: it is hooked in through a forwarding task that
// its destructor removes, whichever of the two goes first.
class UiModifierState : public TaskQueue::Task, public Service
{
public:
    // Bits of a modifier source: shift 1, ctrl 2, alt 4, command 8 (JUCE's).
    using ModifierSource = std::function<int()>;

    explicit UiModifierState (TaskQueue& messageQueue);
    ~UiModifierState() override;

    // Reads the modifiers and stores them in the five models.
    void perform() override;

    // Empty: the system's modifiers again.
    void setModifierSource (ModifierSource source) { modifierSource = std::move (source); }

    // The component shows only while control, option and command are all
    // held; it is hidden at once when they are not.
    void addShownWhileCtrlAltCommand (juce::Component& component);

    bool isHookedIntoQueue() const noexcept { return link.isRegistered(); }

    SimpleStateModel<bool> shiftDown { false };
    SimpleStateModel<bool> ctrlDown { false };
    SimpleStateModel<bool> altDown { false };
    SimpleStateModel<bool> commandDown { false };
    SimpleStateModel<bool> ctrlAltCommandDown { false };

private:
    int readModifierBits() const;

    DrainTaskLink link;
    ModifierSource modifierSource;
    AutoCleanComponentSet<juce::Component> shownWhileHeld;
    std::unique_ptr<StateListener> heldListener;
};
} // namespace lullspan
