#pragma once

namespace lullspan
{
// Empty polymorphic base: lets unrelated objects be owned and deleted
// through one pointer type (services, registry handles, disposed nodes).
class Deletable
{
public:
    virtual ~Deletable() = default;
};
} // namespace lullspan
