#include "ui/style/StylesCache.h"

namespace lullspan
{
StylesCache::StylesCache (const ServiceProvider& provider) : self (std::make_shared<StylesCache*> (this))
{
    provider.addServiceListener<StylesBase> (ServiceDomain::Editor,
                                             [weak = std::weak_ptr<StylesCache*> (self)] (StylesBase& table)
                                             {
                                                 if (const auto cache = weak.lock())
                                                     (*cache)->styles = &table;
                                             });
}

StylesCache::~StylesCache()
{
    subcaches.clear();
}
} // namespace lullspan
