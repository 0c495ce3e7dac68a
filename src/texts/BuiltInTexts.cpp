/*
 * Hands out the bytes and byte count of the texts file built into the binary.
 */
#include "texts/BuiltInTexts.h"

#include "EmbeddedTexts.h"

namespace lullspan::BuiltInTexts
{
const char* data()
{
    return EmbeddedTexts::texts_txt;
}

size_t size()
{
    return (size_t) EmbeddedTexts::texts_txtSize;
}
} // namespace lullspan::BuiltInTexts
