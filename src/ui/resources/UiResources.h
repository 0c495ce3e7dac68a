#pragma once

#include "core/product/EmbeddedResource.h"

namespace lullspan
{
// The images the UI framework's own controls carry.
namespace UiResources
{
    // The slider handle at rest, hovered and pressed (eight-colour images
    // with joined alpha); both the fade sliders and the range slider use them.
    const EmbeddedResource& sliderButton();
    const EmbeddedResource& sliderButtonHover();
    const EmbeddedResource& sliderButtonActive();
} // namespace UiResources
} // namespace lullspan
