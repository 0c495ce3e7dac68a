#include "screens/main/ScreenImages.h"

#include "LullspanBinary.h"

namespace lullspan::ScreenImages
{
const EmbeddedResource& mainMenuButton()
{
    static const EmbeddedResource record { "button_main_menu.svg", LullspanBinary::button_main_menu_svg,
                                           LullspanBinary::button_main_menu_svgSize };
    return record;
}

const EmbeddedResource& helpButton()
{
    static const EmbeddedResource record { "help.svg", LullspanBinary::help_svg, LullspanBinary::help_svgSize };
    return record;
}

const EmbeddedResource& updateMarker()
{
    static const EmbeddedResource record { "main_menu_update_marker.svg", LullspanBinary::main_menu_update_marker_svg,
                                           LullspanBinary::main_menu_update_marker_svgSize };
    return record;
}
} // namespace lullspan::ScreenImages
