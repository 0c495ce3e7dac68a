#pragma once

#include "lv2drive/Lv2Instance.h"

namespace lullspan::lv2drive
{
// A drag with the mouse in the plug-in's own LV2 editor, as a user makes it:
// the editor opens in a window of the X display (the instance reached by
// instance-access, as hosts embed it), the mouse is pressed at (x, y) of
// the editor, moved down by dy pixels in small steps and released (xdotool),
// while the editor's event loop is driven through its idle interface as
// hosts drive it; then the editor closes. Needs an X display and xdotool.
juce::Result dragInEditor (const Lv2Library& library, Lv2Instance& instance, UridTable& urids, int x, int y, int dy);
} // namespace lullspan::lv2drive
