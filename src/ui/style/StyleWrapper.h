#pragma once

#include "core/services/ServiceProvider.h"
#include "ui/style/StylesCache.h"

#include <functional>

namespace lullspan
{
// Names one style role for an element. Resolving it through the editor's
// "StylesCache" gives the role's set of lists; the default wrapper names no
// role and gives the empty set (an element keeps its own lists). Copies
// share nothing but the role they name.
class StyleWrapper
{
public:
    using Function = std::function<const AttributeListSet& (const StylesCache&)>;

    // Names no role: resolves to the empty set without touching any table.
    StyleWrapper();

    // A role that returns a set of lists.
    template <class Styles>
    StyleWrapper (AttributeListSet (Styles::*role)() const)
        : function ([role] (const StylesCache& cache) -> const AttributeListSet& { return cache.resolve (role); })
    {
    }

    // A role that returns one list; it resolves to a set of exactly that list.
    template <class Styles>
    StyleWrapper (AttributeList (Styles::*role)() const)
        : function ([role] (const StylesCache& cache) -> const AttributeListSet& { return cache.resolve (role); })
    {
    }

    // The set through the "StylesCache" service of the provider's editor
    // domain, which must be registered.
    static const AttributeListSet& resolve (const StyleWrapper& style, const ServiceProvider& provider);
    const AttributeListSet& resolve (const ServiceProvider& provider) const { return resolve (*this, provider); }

    // The set through the given cache.
    const AttributeListSet& resolveWith (const StylesCache& cache) const { return function (cache); }

private:
    Function function;
};
} // namespace lullspan
