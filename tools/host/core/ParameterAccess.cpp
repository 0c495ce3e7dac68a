/*
 * Resolves --param assignments against a plug-in's parameters and prints their current state.
 * parseAssignment only splits the text. findParameter later looks the name up by #index, by exact
 * name or by trimmed case-insensitive name. applyAssignment turns the value into a normalised
 * setting, and describeParameters reads every parameter back as text lines.
 */
#include "host/core/ParameterAccess.h"

#include "host/core/NumberText.h"

namespace lullspan::host
{
namespace
{
// A generous limit passed to getName and getText so that names and texts are not cut short.
constexpr int maxNameLength = 1024;

juce::String nameOf (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getName (maxNameLength);
}

juce::String knownNames (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    juce::StringArray names;
    for (auto* p : parameters)
        names.addIfNotAlreadyThere (nameOf (*p));
    // Duplicate names are listed once, so the list can be shorter than the parameter count.
    return names.isEmpty() ? juce::String ("(the plug-in has no parameters)")
                           : "\"" + names.joinIntoString ("\", \"") + "\"";
}

juce::Result findByIndex (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                          const juce::String& indexText, juce::AudioProcessorParameter*& result)
{
    int index = -1;
    // The index is zero-based into getParameters(): with 5 parameters, #0 to #4 are valid and #5
    // fails.
    if (! parseInteger (indexText, index) || index < 0 || index >= parameters.size())
        return juce::Result::fail ("no parameter at index \"" + indexText + "\" (the plug-in has "
                                   + juce::String (parameters.size()) + " parameters)");
    result = parameters[index];
    return juce::Result::ok();
}
} // namespace

std::optional<ParameterAssignment> parseAssignment (const juce::String& text)
{
    if (! text.containsChar ('='))
        return std::nullopt;
    // Splits at the first '=', so "Mode=a=b" names Mode with the value "a=b". A blank half on
    // either side yields no assignment.
    ParameterAssignment assignment { text.upToFirstOccurrenceOf ("=", false, false).trim(),
                                     text.fromFirstOccurrenceOf ("=", false, false).trim() };
    if (assignment.name.isEmpty() || assignment.value.isEmpty())
        return std::nullopt;
    return assignment;
}

juce::Result findParameter (juce::AudioProcessor& processor, const juce::String& name,
                            juce::AudioProcessorParameter*& result)
{
    result = nullptr;
    const auto& parameters = processor.getParameters();
    if (name.startsWithChar ('#'))
        return findByIndex (parameters, name.substring (1), result);

    // Exact matches win over loose ones, so a parameter named exactly "mix" is chosen over one
    // named "Mix", although both match loosely.
    juce::Array<juce::AudioProcessorParameter*> exact, similar;
    for (auto* p : parameters)
    {
        const auto candidate = nameOf (*p);
        if (candidate == name)
            exact.add (p);
        else if (candidate.trim().equalsIgnoreCase (name))
            similar.add (p);
    }
    const auto& matches = exact.isEmpty() ? similar : exact;
    if (matches.isEmpty())
        return juce::Result::fail ("unknown parameter \"" + name + "\"; known names: "
                                   + knownNames (parameters));
    // Two parameters with the same name can only be told apart by index.
    if (matches.size() > 1)
        return juce::Result::fail ("parameter name \"" + name + "\" is ambiguous ("
                                   + juce::String (matches.size())
                                   + " parameters share it); use #<index> instead");
    result = matches.getFirst();
    return juce::Result::ok();
}

juce::Result applyAssignment (juce::AudioProcessor& processor, const ParameterAssignment& assignment)
{
    juce::AudioProcessorParameter* parameter = nullptr;
    if (auto found = findParameter (processor, assignment.name, parameter); found.failed())
        return found;

    double number = 0.0;
    float normalised = 0.0f;
    // Any text that parses as a number is taken as a normalised value and never reaches the text
    // conversion, so "2" fails rather than meaning two of some unit. Other text goes through
    // getValueForText and is clamped to 0..1.
    if (parseNumber (assignment.value, number))
    {
        if (number < 0.0 || number > 1.0)
            return juce::Result::fail ("value " + assignment.value + " for \"" + assignment.name
                                       + "\" is outside the normalised range 0..1");
        normalised = (float) number;
    }
    else
    {
        normalised = juce::jlimit (0.0f, 1.0f, parameter->getValueForText (assignment.value));
    }
    // setValue sets the normalised value without notifying the processor's parameter listeners.
    parameter->setValue (normalised);
    return juce::Result::ok();
}

juce::String describeParameters (juce::AudioProcessor& processor)
{
    juce::String text;
    for (auto* p : processor.getParameters())
    {
        const auto value = p->getValue();
        const auto label = p->getLabel().trim();
        // One tab-separated line per parameter: index, name, normalised value to four decimals,
        // and the display text, with the unit label appended after a space when there is one.
        text << p->getParameterIndex() << '\t' << nameOf (*p) << '\t' << juce::String (value, 4) << '\t'
             << p->getText (value, maxNameLength) << (label.isEmpty() ? juce::String() : " " + label) << '\n';
    }
    return text;
}
} // namespace lullspan::host
