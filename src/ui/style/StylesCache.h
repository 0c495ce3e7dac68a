#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProvider.h"
#include "core/util/MessageThreadCheck.h"
#include "ui/style/EmptyAttributeListSet.h"
#include "ui/style/StylesBase.h"
#include "ui/style/StylesSubcache.h"

#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace lullspan
{
// The editor's cache of style roles ("StylesCache", editor domain): each
// role of the "StylesBase" table runs at most once per style generation, and
// every element styled by it copies the same stored set. Message thread only.
class StylesCache : public Service
{
public:
    // Takes the "StylesBase" table of the editor domain as soon as it is
    // registered (at once when it already is).
    explicit StylesCache (const ServiceProvider& provider);
    ~StylesCache() override;

    StylesCache (const StylesCache&) = delete;
    StylesCache& operator= (const StylesCache&) = delete;

    // The set of the role for the table's current generation. The reference
    // is valid until the generation changes or the cache ends.
    //
    // Without a table, or with a table that is not a Styles, there is no role
    // to call: that is a set-up error, and the result is the empty set, which
    // leaves the element's own lists in place.
    template <class Styles, class Result>
    const AttributeListSet& resolve (Result (Styles::*role)() const) const
    {
        LULLSPAN_ASSERT_MESSAGE_THREAD;
        using Subcache = StylesSubcache<Styles, Result>;
        using Role = Result (Styles::*)() const;

        // One distinct type per table class and result type; its name's
        // address identifies it without comparing text.
        const char* key = typeid (Role).name();
        Subcache* subcache = nullptr;

        if (const auto found = subcaches.find (key); found != subcaches.end())
        {
            subcache = static_cast<Subcache*> (found->second.get());
        }
        else
        {
            const auto* table = styles != nullptr ? dynamic_cast<const Styles*> (styles) : nullptr;
            if (table == nullptr)
            {
                jassertfalse;
                return emptyAttributeListSet();
            }
            auto created = std::make_shared<Subcache> (*table);
            subcache = created.get();
            subcaches.emplace (key, std::move (created));
        }

        return subcache->resolve (role, styles->getVersion());
    }

    // The table, or null before "StylesBase" is registered.
    StylesBase* getStyles() const noexcept { return styles; }

    int getSubcacheCount() const noexcept { return static_cast<int> (subcaches.size()); }

private:
    struct AddressHash
    {
        std::size_t operator() (const char* p) const noexcept { return std::hash<const void*>() (p); }
    };

    StylesBase* styles = nullptr;
    mutable std::unordered_map<const char*, std::shared_ptr<StylesSubcacheBase>, AddressHash> subcaches;
    // Lets a registration that comes after this cache ended find it gone.
    std::shared_ptr<StylesCache*> self;
};
} // namespace lullspan
