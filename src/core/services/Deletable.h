#pragma once

namespace lullspan
{
// Empty polymorphic base: lets unrelated objects be owned and deleted
// through one pointer type (services, registry handles, disposed nodes).
class Deletable
{
public:
    Deletable() = default;
    Deletable (const Deletable&) = default;
    Deletable& operator= (const Deletable&) = default;
    virtual ~Deletable() = default;
};
} // namespace lullspan
