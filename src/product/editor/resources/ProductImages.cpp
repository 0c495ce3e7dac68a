/*
 * Defines each ProductImages accessor by one macro expansion. A function-local static record pairs
 * the file name with the embedded bytes and their size from EmbeddedEditor. C++ initialises such a
 * static once, even when first calls run concurrently, so each function always returns the same
 * address, which the header makes the image's identity.
 */
#include "product/editor/resources/ProductImages.h"

#include "EmbeddedEditor.h"

namespace lullspan::ProductImages
{
// Each record is made once, on first use, and never changed; the bytes stay
// in the module's static data.
#define LULLSPAN_IMAGE_RECORD(function, file, symbol)                                                  \
    const EmbeddedResource& function()                                                                  \
    {                                                                                                   \
        static const EmbeddedResource record { file, EmbeddedEditor::symbol, EmbeddedEditor::symbol##Size }; \
        return record;                                                                                  \
    }

// The symbol is pasted twice, bare and with "Size" appended, so background_svg needs both
// background_svg and background_svgSize in EmbeddedEditor. Each function name must match a
// declaration in the header.
LULLSPAN_IMAGE_RECORD (background, "background.svg", background_svg)
LULLSPAN_IMAGE_RECORD (powerCircles, "power_circles.1.svg", power_circles_1_svg)
LULLSPAN_IMAGE_RECORD (powerButton, "power_button.8a.svg", power_button_8a_svg)
LULLSPAN_IMAGE_RECORD (menuTick, "menu_tick.svg", menu_tick_svg)
LULLSPAN_IMAGE_RECORD (logoMouseOver, "logo_mouse_over.1a.svg", logo_mouse_over_1a_svg)
LULLSPAN_IMAGE_RECORD (knobShadow, "knob_shadow.1a.svg", knob_shadow_1a_svg)
LULLSPAN_IMAGE_RECORD (buttonBack, "button_back.8.svg", button_back_8_svg)
LULLSPAN_IMAGE_RECORD (loadFile, "load_file.1a.svg", load_file_1a_svg)
LULLSPAN_IMAGE_RECORD (productName, "product_name.1a.svg", product_name_1a_svg)
LULLSPAN_IMAGE_RECORD (knobBackground, "knob_backgroung.svg", knob_backgroung_svg)
LULLSPAN_IMAGE_RECORD (subMenuCaret, "sub_menu_caret.svg", sub_menu_caret_svg)
LULLSPAN_IMAGE_RECORD (buttonSolo, "button_solo.1.svg", button_solo_1_svg)
LULLSPAN_IMAGE_RECORD (splash, "splash.svg", splash_svg)

#undef LULLSPAN_IMAGE_RECORD
} // namespace lullspan::ProductImages
