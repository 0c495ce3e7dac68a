/*
 * Returns the shared property identifiers; each is a function-local static, built once on first
 * use and returned by reference afterwards.
 */
#include "core/documents/tree/ValueTreeNames.h"

namespace lullspan
{

const juce::Identifier& ValueTreeNames::id()
{
    // C++ guarantees this initialisation runs once, even when the first calls come from several
    // threads.
    static const juce::Identifier name ("id");
    return name;
}

const juce::Identifier& ValueTreeNames::value()
{
    static const juce::Identifier name ("value");
    return name;
}

const juce::Identifier& ValueTreeNames::version()
{
    static const juce::Identifier name ("version");
    return name;
}

const juce::Identifier& ValueTreeNames::empty()
{
    static const juce::Identifier name ("empty");
    return name;
}

} // namespace lullspan
