#include "core/product/FactoryBank.h"

#include "EmbeddedCore.h"

namespace lullspan::FactoryBank
{
// Made once, on first use, and never changed; the bytes stay in the
// module's static data.
const EmbeddedResource& record()
{
    static const EmbeddedResource bank { "VstBank.fxb", EmbeddedCore::VstBank_fxb, EmbeddedCore::VstBank_fxbSize };
    return bank;
}
} // namespace lullspan::FactoryBank
