#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
// Control, Option and Command held together: such a press or release is
// never a click or a value change (it names a host parameter instead). JUCE
// maps Command to Ctrl on Linux and Windows, so there this is Ctrl+Alt.
inline bool isControlOptionCommand (const juce::ModifierKeys& mods) noexcept
{
    return mods.isCtrlDown() && mods.isAltDown() && mods.isCommandDown();
}
} // namespace lullspan
