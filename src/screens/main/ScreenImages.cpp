/*
 * Hands out embedded SVG records, each a function-local static built on the first call. Every call
 * therefore returns the same object at the same address, which is what identifies the image in the
 * SVG cache.
 */
#include "screens/main/ScreenImages.h"

#include "EmbeddedScreens.h"

namespace lullspan::ScreenImages
{
const EmbeddedResource& mainMenuButton()
{
    static const EmbeddedResource record { "button_main_menu.svg", EmbeddedScreens::button_main_menu_svg,
                                           EmbeddedScreens::button_main_menu_svgSize };
    return record;
}

const EmbeddedResource& helpButton()
{
    static const EmbeddedResource record { "help.svg", EmbeddedScreens::help_svg, EmbeddedScreens::help_svgSize };
    return record;
}

const EmbeddedResource& updateMarker()
{
    static const EmbeddedResource record { "main_menu_update_marker.svg", EmbeddedScreens::main_menu_update_marker_svg,
                                           EmbeddedScreens::main_menu_update_marker_svgSize };
    return record;
}
} // namespace lullspan::ScreenImages
