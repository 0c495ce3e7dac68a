/*
 * Builds the plug-in state's versioned descriptor once: the base descriptor's members first, then
 * the product members by name, each tied to its field and a leaf descriptor, then the transient
 * flag and the versions. getPluginStateDescriptor keeps the result in a function-local static.
 */
#include "product/state/PluginStateDescriptor.h"

#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/VersionedTypeDescriptorBuilder.h"
#include "core/state/leaves/SimpleStateModelDescriptor.h"
#include "product/state/PluginState.h"
#include "product/state/legacy/LegacyBankStateConversion.h"

namespace lullspan
{
namespace
{
    std::unique_ptr<VersionedTypeDescriptor> buildDescriptor()
    {
        using S = PluginState;
        const auto& boolType = SimpleStateModelDescriptor<bool, bool>::get();
        const auto& floatType = SimpleStateModelDescriptor<float, float>::get();

        auto base = PluginStateBase::buildBaseDescriptor();
        VersionedTypeDescriptorBuilder<S, ComplexStateModelDescriptor<S>> builder ("PluginState");
        // Enum members are described as int values; selectedBand and the two slope members are not
        // listed, so documents do not carry them.
        builder.inheritMembers (*base)
            .member ("powerOn", &S::powerOn, boolType)
            .member ("loopLength", &S::loopLength, SimpleStateModelDescriptor<Defs::LfoLength, int>::get())
            .member ("mode", &S::mode, SimpleStateModelDescriptor<Defs::Mode, int>::get())
            .member ("fadeIn", &S::fadeIn, SimpleStateModelDescriptor<Defs::FadeTime, int>::get())
            .member ("fadeOut", &S::fadeOut, SimpleStateModelDescriptor<Defs::FadeTime, int>::get())
            .member ("smoothLength", &S::smoothLength, floatType)
            .member ("splitLow", &S::splitLow, floatType)
            .member ("splitHigh", &S::splitHigh, floatType)
            .member ("soloBand", &S::soloBand, boolType)
            .member ("mix", &S::mix, floatType)
            .member ("mainVolume", &S::mainVolume, floatType)
            .flag (TransientFlag::get())
            .version (pluginStateVersion)
            .recordVersion<LegacyBankState> ("Legacy", pluginStateVersion, &convertLegacyBankState);

        auto built = builder.build();
        // build returns a more general descriptor pointer, which is released into a
        // VersionedTypeDescriptor holder.
        return std::unique_ptr<VersionedTypeDescriptor> (static_cast<VersionedTypeDescriptor*> (built.release()));
    }
} // namespace

const VersionedTypeDescriptor& getPluginStateDescriptor()
{
    static const auto instance = buildDescriptor();
    return *instance;
}
} // namespace lullspan
