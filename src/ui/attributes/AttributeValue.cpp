/*
 * Two values are equal only when they hold the same alternative and the held values compare equal;
 * two empty values are equal.
 */
#include "ui/attributes/AttributeValue.h"

namespace lullspan
{
bool AttributeValue::operator== (const AttributeValue& other) const
{
    return storage == other.storage;
}
} // namespace lullspan
