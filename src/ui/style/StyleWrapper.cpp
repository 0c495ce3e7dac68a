/*
 * Defines the shared empty style set, built once on first use, along with the wrapper's default
 * and resolution. The default wrapper ignores the cache it is given.
 */
#include "ui/style/StyleWrapper.h"

namespace lullspan
{
const AttributeListSet& emptyAttributeListSet()
{
    static const AttributeListSet empty;
    return empty;
}

StyleWrapper::StyleWrapper()
    : function ([] (const StylesCache&) -> const AttributeListSet& { return emptyAttributeListSet(); })
{
}

const AttributeListSet& StyleWrapper::resolve (const StyleWrapper& style, const ServiceProvider& provider)
{
    static const juce::Identifier cacheName ("StylesCache");
    return style.function (*provider.getService<StylesCache> (ServiceDomain::Editor, cacheName));
}
} // namespace lullspan
