/*
 * Turns a legacy bank state into tree nodes and, when the record holds damaged values, hands the
 * damage lines to the shared transcoder settings instead.
 */
#include "product/state/legacy/LegacyBankStateConversion.h"

#include "core/documents/legacy/LegacyBankState.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/services/ServiceProvider.h"
#include "core/state/descriptors/ValueTreeAccessor.h"
#include "product/state/legacy/LegacyProgramNodes.h"
#include "product/state/legacy/LegacyRecordLayout.h"

namespace lullspan
{

void convertLegacyBankState (const LegacyBankState* state, ValueTreeAccessor& accessor, ServiceProvider* provider)
{
    // The bank is read as a fixed 224-byte block, so a shorter bank would be read past its end.
    if (state == nullptr || state->bank.getSize() < LegacyRecordLayout::bankSize)
        return;

    const LegacyMetaDataTexts texts { state->metaData.version.getValue(),
                                      state->metaData.productName.getValue(),
                                      state->metaData.productVersion.getValue() };

    const auto damage = appendLegacyProgramNodes (static_cast<const uint8_t*> (state->bank.getData()), texts, accessor.getTree());

    // The load's error lines live in its transcoder settings; a load whose
    // lines include damage is refused whole.
    if (damage.isEmpty() || provider == nullptr)
        return;

    // With no provider or no settings service the damage lines are dropped; the tree stays
    // unchanged either way, because nothing is appended on damage.
    if (auto* settings = provider->findService<ValueTreeTranscoderSettings> (ServiceDomain::Shared, "ValueTreeTranscoderSettings"))
        for (const auto& line : damage)
            settings->addDamage (line);
}

} // namespace lullspan
