#pragma once

#include "core/product/EmbeddedResource.h"

namespace lullspan::FactoryBank
{
// The factory default bank the module carries ("VstBank.fxb"): a preset-bank
// header followed by the legacy bank record with the product's defaults.
const EmbeddedResource& record();
} // namespace lullspan::FactoryBank
