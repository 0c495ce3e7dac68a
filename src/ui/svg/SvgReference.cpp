/*
 * Pairs an image resource with a colour space. The one-argument form takes the space from the
 * resource name. load gets a fresh copy from the editor's UiCache and switches it to this space.
 */
#include "ui/svg/SvgReference.h"

#include "core/services/ServiceProvider.h"
#include "ui/svg/UiCache.h"

namespace lullspan
{
SvgReference::SvgReference (const EmbeddedResource& record)
    : resource (&record), colourSpace (&IndexedColourSpace::fromResourceName (record.name))
{
}

SvgReference::SvgReference (const EmbeddedResource& record, const IndexedColourSpace& space)
    : resource (&record), colourSpace (&space)
{
}

std::unique_ptr<Svg> SvgReference::load (const ServiceProvider& provider) const
{
    auto svg = provider.getService<UiCache> (ServiceDomain::Editor)->loadSvg (*resource);
    // Replaces the default one-colour joined-alpha space. No palette is set yet, so nothing is
    // recoloured.
    svg->setColourSpace (*colourSpace);
    return svg;
}
} // namespace lullspan
