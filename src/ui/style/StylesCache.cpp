/*
 * Binds the cache to the editor's style table through a service listener that holds only a weak
 * pointer to the cache. A table registered after the cache is destroyed therefore finds the
 * pointer expired and is ignored.
 */
#include "ui/style/StylesCache.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
StylesCache::StylesCache (const ServiceProvider& provider) : self (std::make_shared<StylesCache*> (this))
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    provider.addServiceListener<StylesBase> (ServiceDomain::Editor,
                                             [weak = std::weak_ptr<StylesCache*> (self)] (StylesBase& table)
                                             {
                                                 if (const auto cache = weak.lock())
                                                     (*cache)->styles = &table;
                                             });
}

StylesCache::~StylesCache()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The subcaches are released on the message thread, before the members go.
    subcaches.clear();
}
} // namespace lullspan
