#pragma once

#include <type_traits>

namespace lullspan
{
// The object type a descriptor of type D works on (D::ObjectType), or X
// where D does not say. A member of type X described by D is handed to D as
// a pointer to that type.
template <typename D, typename X, typename = void>
struct DescribedObject
{
    using type = X;
};

template <typename D, typename X>
struct DescribedObject<D, X, std::void_t<typename D::ObjectType>>
{
    using type = typename D::ObjectType;
};
} // namespace lullspan
