#include "audio/product/ProductResources.h"

#include "LullspanBinary.h"

namespace lullspan::ProductResources
{
// Each record is made once, on first use (at the latest when the first
// instance builds its services), and never changed; the bytes stay in the
// module's static data.
const EmbeddedResource& vstBank()
{
    static const EmbeddedResource record { "VstBank.fxb", LullspanBinary::VstBank_fxb, LullspanBinary::VstBank_fxbSize };
    return record;
}

const EmbeddedResource& texts()
{
    static const EmbeddedResource record { "texts.txt", LullspanBinary::texts_txt, LullspanBinary::texts_txtSize };
    return record;
}
} // namespace lullspan::ProductResources
