#include "ui/resources/UiResources.h"

#include "EmbeddedUi.h"

namespace lullspan::UiResources
{
// Each record is made once, on first use, and never changed; its address
// identifies the image in the editor's SVG cache.
const EmbeddedResource& sliderButton()
{
    static const EmbeddedResource record { "slider_button.8a.svg", EmbeddedUi::slider_button_8a_svg,
                                           EmbeddedUi::slider_button_8a_svgSize };
    return record;
}

const EmbeddedResource& sliderButtonHover()
{
    static const EmbeddedResource record { "slider_button_hover.8a.svg", EmbeddedUi::slider_button_hover_8a_svg,
                                           EmbeddedUi::slider_button_hover_8a_svgSize };
    return record;
}

const EmbeddedResource& sliderButtonActive()
{
    static const EmbeddedResource record { "slider_button_active.8a.svg", EmbeddedUi::slider_button_active_8a_svg,
                                           EmbeddedUi::slider_button_active_8a_svgSize };
    return record;
}
} // namespace lullspan::UiResources
