#pragma once

#include "core/services/Deletable.h"

namespace lullspan
{
// Base of every object registered in a ServiceProvider. Registered classes
// derive from it non-virtually so that a lookup can convert back with a
// static cast.
class Service : public Deletable
{
};
} // namespace lullspan
