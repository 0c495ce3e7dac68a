#pragma once

#include "ui/attributes/AttributeListSet.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace lullspan
{
class StylesSubcacheBase
{
public:
    virtual ~StylesSubcacheBase() = default;
};

// The sets computed by the roles of one table class with one result type,
// for one style generation. Role pointers are compared by their bytes and
// hashed without any string work.
template <class Styles, class Result>
class StylesSubcache final : public StylesSubcacheBase
{
public:
    using Role = Result (Styles::*)() const;

    static_assert (std::is_same_v<Result, AttributeList> || std::is_same_v<Result, AttributeListSet>,
                   "a role returns a list or a set of lists");

    explicit StylesSubcache (const Styles& table) : styles (&table) { results.max_load_factor (1.0f); }

    // The role's set for the given generation; a generation other than the
    // stored one drops every stored set first.
    const AttributeListSet& resolve (Role role, int generation)
    {
        if (generation != version)
        {
            results.clear();
            version = generation;
        }

        if (const auto found = results.find (role); found != results.end())
            return found->second;

        AttributeListSet computed = toSet ((styles->*role)());
        // A role may resolve further roles; if this one got stored meanwhile,
        // the stored set stays.
        return results.try_emplace (role, std::move (computed)).first->second;
    }

    int getVersion() const noexcept { return version; }
    int size() const noexcept { return static_cast<int> (results.size()); }

private:
    struct RoleHash
    {
        std::size_t operator() (const Role& role) const noexcept
        {
            unsigned char bytes[sizeof (Role)];
            std::memcpy (bytes, &role, sizeof (Role));
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < sizeof (Role); ++i)
            {
                const int shift = 36 - 2 * static_cast<int> (i);
                sum += shift >= 0 ? (std::uint64_t { bytes[i] } << shift) : (std::uint64_t { bytes[i] } >> -shift);
            }
            return static_cast<std::size_t> ((sum + (std::uint64_t { 1 } << 36)) ^ 0x9e3779b97f4a7c15ull);
        }
    };

    struct RoleEqual
    {
        bool operator() (const Role& a, const Role& b) const noexcept
        {
            return std::memcmp (&a, &b, sizeof (Role)) == 0;
        }
    };

    static AttributeListSet toSet (AttributeListSet set) { return set; }
    static AttributeListSet toSet (AttributeList list) { return AttributeListSet { std::move (list) }; }

    const Styles* styles;
    std::unordered_map<Role, AttributeListSet, RoleHash, RoleEqual> results;
    int version = -1;
};
} // namespace lullspan
