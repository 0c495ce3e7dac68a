#pragma once

#include "ui/attributes/AttributeListSet.h"

namespace lullspan
{
// The one shared empty set of style lists (created on first use, destroyed
// at process exit). Resolving a style to it leaves an element's lists as
// they are.
const AttributeListSet& emptyAttributeListSet();
} // namespace lullspan
