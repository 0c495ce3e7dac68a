#pragma once

#include "screens/images/ImagePanel.h"

namespace lullspan
{
// An image panel that hides itself when it is clicked (the help screen).
class Splash : public ImagePanel
{
public:
    using ImagePanel::ImagePanel;

    void mouseUp (const juce::MouseEvent& e) override;
};
} // namespace lullspan
