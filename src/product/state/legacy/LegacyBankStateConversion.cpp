#include "product/state/legacy/LegacyBankStateConversion.h"

#include "core/documents/legacy/LegacyBankState.h"
#include "core/state/descriptors/ValueTreeAccessor.h"
#include "product/state/legacy/LegacyProgramNodes.h"
#include "product/state/legacy/LegacyRecordLayout.h"

namespace lullspan
{

void convertLegacyBankState (const LegacyBankState* state, ValueTreeAccessor& accessor, ServiceProvider*)
{
    if (state == nullptr || state->bank.getSize() < LegacyRecordLayout::bankSize)
        return;

    const LegacyMetaDataTexts texts { state->metaData.version.getValue(),
                                      state->metaData.productName.getValue(),
                                      state->metaData.productVersion.getValue() };

    appendLegacyProgramNodes (static_cast<const uint8_t*> (state->bank.getData()), texts, accessor.getTree());
}

} // namespace lullspan
