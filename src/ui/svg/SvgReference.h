#pragma once

#include "core/product/EmbeddedResource.h"
#include "ui/svg/Svg.h"

#include <memory>

namespace lullspan
{
class ServiceProvider;

// Names an image resource together with the colour space its images use.
struct SvgReference
{
    // The space chosen by the resource's name.
    explicit SvgReference (const EmbeddedResource& record);
    SvgReference (const EmbeddedResource& record, const IndexedColourSpace& space);

    // A new image from the editor's "UiCache", in this reference's space.
    std::unique_ptr<Svg> load (const ServiceProvider& provider) const;

    const EmbeddedResource* resource;
    const IndexedColourSpace* colourSpace;
};
} // namespace lullspan
