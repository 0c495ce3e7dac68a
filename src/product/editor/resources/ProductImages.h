#pragma once

#include "core/product/EmbeddedResource.h"

namespace lullspan
{
// The product's own images, each one record whose address is its identity
// (the editor's SVG cache indexes by it). The colour space of an image
// follows the suffix before ".svg"; names without one have none. The main
// screen's own buttons and badge have their records in ScreenImages.
namespace ProductImages
{
    // "background.svg": the main screen's background.
    const EmbeddedResource& background();
    // "power_circles.1.svg": the rings of the power switch (one colour).
    const EmbeddedResource& powerCircles();
    // "power_button.8a.svg": the power switch's face: symbol in slot 1, glass in slot 2, rim in slot 3.
    const EmbeddedResource& powerButton();
    // "menu_tick.svg": the tick of a ticked menu item.
    const EmbeddedResource& menuTick();
    // "logo_mouse_over.1a.svg": the maker's logo link.
    const EmbeddedResource& logoMouseOver();
    // "knob_shadow.1a.svg": the shadow under the power switch.
    const EmbeddedResource& knobShadow();
    // "button_back.8.svg": a selector item's background: body in slot 0, bottom bar in slot 1.
    const EmbeddedResource& buttonBack();
    // "load_file.1a.svg": the load-file icon of the product description.
    const EmbeddedResource& loadFile();
    // "product_name.1a.svg": the product-name link.
    const EmbeddedResource& productName();
    // "knob_backgroung.svg": the power switch's display face (the file's name is spelled so).
    const EmbeddedResource& knobBackground();
    // "sub_menu_caret.svg": the mark of a menu item with a submenu.
    const EmbeddedResource& subMenuCaret();
    // "button_solo.1.svg": the solo switch.
    const EmbeddedResource& buttonSolo();
    // "splash.svg": the help screen.
    const EmbeddedResource& splash();
} // namespace ProductImages
} // namespace lullspan
