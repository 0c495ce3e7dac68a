#pragma once

#include "core/product/EmbeddedResource.h"

namespace lullspan
{
// The images the main screen's own buttons show. Each record is made once;
// its address identifies the image in the editor's SVG cache.
namespace ScreenImages
{
// "button_main_menu.svg": the main-menu button, drawn in its own grey.
const EmbeddedResource& mainMenuButton();
// "help.svg": the help button, drawn in its own grey.
const EmbeddedResource& helpButton();
// "main_menu_update_marker.svg": the update badge.
const EmbeddedResource& updateMarker();
} // namespace ScreenImages
} // namespace lullspan
