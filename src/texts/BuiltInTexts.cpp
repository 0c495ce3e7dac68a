#include "texts/BuiltInTexts.h"

#include "LullspanBinary.h"

namespace lullspan::BuiltInTexts
{
const char* data()
{
    return LullspanBinary::texts_txt;
}

size_t size()
{
    return (size_t) LullspanBinary::texts_txtSize;
}
} // namespace lullspan::BuiltInTexts
