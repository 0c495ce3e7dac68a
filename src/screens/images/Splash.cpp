/*
 * Hides the panel when the mouse is released over it.
 */
#include "screens/images/Splash.h"

namespace lullspan
{
void Splash::mouseUp (const juce::MouseEvent&)
{
    setVisible (false);
}
} // namespace lullspan
