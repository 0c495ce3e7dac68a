/*
 * Builds the current-version state nodes from the program inside a legacy bank record. The 48
 * floats are read little-endian into a local array, and the ten values still in use are checked
 * for being finite. Only when all ten are finite does an array-backed parameter provider feed them
 * to three small helpers, which append boolean, stepped and continuous members after the metadata
 * node.
 */
#include "product/state/legacy/LegacyProgramNodes.h"

#include "core/documents/tree/ValueTreeMember.h"
#include "core/documents/tree/ValueTreeNames.h"
#include "product/state/legacy/LegacyRecordLayout.h"
#include "product/state/legacy/ParameterProvider.h"
#include "product/state/values/ParameterQuantification.h"
#include "product/state/values/ProductEnums.h"

#include <cmath>
#include <memory>

namespace lullspan
{

namespace
{

using namespace LegacyRecordLayout;

// Member type names are function-local statics, built once on first use and shared by every call.
const juce::Identifier& typeBool()
{
    static const juce::Identifier name ("bool");
    return name;
}

const juce::Identifier& typeInt()
{
    static const juce::Identifier name ("int");
    return name;
}

const juce::Identifier& typeFloat()
{
    static const juce::Identifier name ("float");
    return name;
}

const juce::Identifier& typeString()
{
    static const juce::Identifier name ("string");
    return name;
}

int stepIndex (const ParameterAccessor::ParameterProvider& parameters, int index, int numSteps)
{
    // Applies the legacy rule: with 9 loop lengths, 0.5 gives truncate (9 * 0.50001) = 4, the
    // quarter note.
    return ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance().valueToIndex (numSteps, parameters.getValue (index));
}

juce::ValueTree makeMetaDataNode (const LegacyMetaDataTexts& texts)
{
    // The metadata node carries the id "metaData" and the three texts as string members.
    juce::ValueTree node ("PluginStateMetaData");
    node.setProperty (ValueTreeNames::id(), "metaData", nullptr);
    node.appendChild (makeValueTreeMember (typeString(), "version", texts.version), nullptr);
    node.appendChild (makeValueTreeMember (typeString(), "productName", texts.productName), nullptr);
    node.appendChild (makeValueTreeMember (typeString(), "productVersion", texts.productVersion), nullptr);
    return node;
}

} // namespace

juce::StringArray appendLegacyProgramNodes (const uint8_t* bankRecord, const LegacyMetaDataTexts& metaData, juce::ValueTree& tree)
{
    if (! tree.isValid())
        return {};

    // Only the ten indexed values are used below; the other 38 are read but never consulted.
    float values[parameterCount];

    for (int i = 0; i < parameterCount; ++i)
        values[i] = readFloat (bankRecord + programOffsetInBank + parametersOffset + (size_t) i * sizeof (float));

    // A record whose values are not numbers was damaged, not written by an
    // older version: none of it is taken, so a refused record changes nothing.
    juce::StringArray damage;

    for (const int index : { Index::powerOn, Index::loopLength, Index::mode, Index::fadeIn, Index::fadeOut,
                             Index::smoothLength, Index::splitLow, Index::splitHigh, Index::soloBand, Index::mix })
        if (! std::isfinite (values[index]))
            damage.add ("Legacy program value " + juce::String (index) + " is not a finite number.");

    if (! damage.isEmpty())
        return damage;

    // The provider refers to values, which outlives it and every lambda call, because all appends
    // finish before the function returns.
    const auto parameters = std::make_shared<ParameterAccessor::ArrayParameterProvider<float[parameterCount]>> (values);

    auto addBool = [&] (const char* id, int index)
    {
        // With two steps, 0.5 gives truncate (2 * 0.50001) = 1, so on; 0.49 gives 0, so off.
        tree.appendChild (makeValueTreeMember (typeBool(), id, stepIndex (*parameters, index, 2) == 1), nullptr);
    };

    auto addStep = [&] (const char* id, int index, int numSteps)
    {
        tree.appendChild (makeValueTreeMember (typeInt(), id, stepIndex (*parameters, index, numSteps)), nullptr);
    };

    auto addFloat = [&] (const char* id, int index)
    {
        // Continuous values are widened to double without clamping, so a stored value outside 0 to
        // 1 stays outside that range.
        tree.appendChild (makeValueTreeMember (typeFloat(), id, (double) parameters->getValue (index)), nullptr);
    };

    tree.appendChild (makeMetaDataNode (metaData), nullptr);
    addBool ("powerOn", Index::powerOn);
    addStep ("loopLength", Index::loopLength, EnumStateTraits<Defs::LfoLength>::numValues);
    addStep ("mode", Index::mode, EnumStateTraits<Defs::Mode>::numValues);
    // A converted fade value of 3 / 11 gives truncate (11 * (0.27273 + 0.00001)) = 3, so it lands
    // back on its old step.
    addStep ("fadeIn", Index::fadeIn, EnumStateTraits<Defs::FadeTime>::numValues);
    addStep ("fadeOut", Index::fadeOut, EnumStateTraits<Defs::FadeTime>::numValues);
    addFloat ("smoothLength", Index::smoothLength);
    addFloat ("splitLow", Index::splitLow);
    addFloat ("splitHigh", Index::splitHigh);
    addBool ("soloBand", Index::soloBand);
    addFloat ("mix", Index::mix);
    return {};
}

} // namespace lullspan
