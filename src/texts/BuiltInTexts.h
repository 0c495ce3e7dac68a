#pragma once

#include <cstddef>

namespace lullspan::BuiltInTexts
{
/** The texts file embedded in the plug-in ("texts.txt"). */
const char* data();
size_t size();
} // namespace lullspan::BuiltInTexts
