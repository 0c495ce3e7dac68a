#pragma once

#include "ui/attributes/AttributeList.h"

#include <vector>

namespace lullspan
{
// The styles of an element, one list per style index.
using AttributeListSet = std::vector<AttributeList>;
} // namespace lullspan
