#pragma once

#include "core/product/EmbeddedResource.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace lullspan
{
class ClickControl;

// What the product decides about the parts of the main screen that every
// product shares: the main-menu button and its update badge, the help
// button, the tip strip and the two links. A mode of 1 picks the built-in
// behaviour; any other mode calls the matching function, which must then be
// set. Copied whole by its users at their construction.
struct MainScreenSetup
{
    using Decorator = std::function<void (ClickControl&)>;

    juce::Point<int> mainMenuButtonPosition;
    int mainMenuButtonDecoratorMode = 1;
    Decorator mainMenuButtonDecorator;

    // The controls go on a second layer above the screen.
    bool controlsOnOverlay = false;

    int helpButtonMode = 0; // 0: there is a help button
    juce::Point<int> helpButtonPosition;
    int helpButtonDecoratorMode = 1;
    Decorator helpButtonDecorator;
    int helpButtonActionMode = 1; // 1: show or hide the help screen
    std::function<void()> helpButtonAction;

    int updateBadgePositionMode = 1; // 1: (17, 3) inside the button
    juce::Point<int> updateBadgePosition;

    int tipViewMode = 0; // 0: there is a tip strip
    juce::Rectangle<int> tipViewBounds;

    int productLinkMode = 0; // 0: there is a product link
    const EmbeddedResource* productLinkImage = nullptr;
    int productLinkPlacement = 0; // 1: the editor's bottom-left corner
    juce::Point<int> productLinkPosition;
    juce::String productLinkTitle;
    juce::URL productLinkUrl;

    int makerLinkImageMode = 0; // 0: makerLinkImage is given
    const EmbeddedResource* makerLinkImage = nullptr;
    int makerLinkDecoratorMode = 1;
    Decorator makerLinkDecorator;
    int makerLinkPlacement = 0; // 1: the editor's bottom-right corner
    juce::Point<int> makerLinkPosition;

    // A maker link exists unless both of its modes say otherwise.
    bool hasMakerLink() const noexcept { return makerLinkImageMode == 0 || makerLinkDecoratorMode == 0; }
};
} // namespace lullspan
