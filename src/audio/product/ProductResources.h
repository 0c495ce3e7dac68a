#pragma once

#include "core/product/EmbeddedResource.h"

namespace lullspan
{
// The files the product carries inside its module.
namespace ProductResources
{
    // The factory default bank: a 160-byte preset-bank header followed by a
    // 224-byte legacy bank record holding the product's defaults.
    const EmbeddedResource& vstBank();

    // The built-in user texts.
    const EmbeddedResource& texts();

    // The size of the bank header in front of the default bank's record.
    inline constexpr int bankHeaderSize = 160;
} // namespace ProductResources
} // namespace lullspan
