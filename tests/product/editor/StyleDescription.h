/*
 * Turns attribute lists into sorted "Kind#NAME=value" texts and splits expected texts the same
 * way, so a test can compare whole lists as plain string vectors. describeValue tries each
 * attribute type in turn and formats the first one that matches. describe applies it to every
 * entry and sorts the results. expectedEntries splits and sorts a written text, so entry order on
 * either side does not matter.
 */
#pragma once

#include "ui/attributes/AttributeList.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lullspan::test
{
// A style list as sorted "Kind#NAME=value" texts, so that tables can state
// whole lists in the words of the style tables: colours as 8 hex digits,
// palettes as {slot:colour,...}, fonts as their height and style, borders
// as (top,left,bottom,right), corners as r<radius>/<which corners>.
inline std::string describeValue (const AttributeValue& value)
{
    // Pads to 8 digits so leading zeros survive: ARGB 0x00333335 prints as "333335" and becomes
    // "00333335".
    auto hex = [] (juce::Colour c) { return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8); };
    // Left unset only if no branch matches, in which case the final else sets it to "none".
    juce::String s;
    if (auto* b = value.getIf<AttributeType::BOOL>())
        s = *b ? "true" : "false";
    else if (auto* i = value.getIf<AttributeType::INT>())
        s = juce::String (*i);
    else if (auto* f = value.getIf<AttributeType::FLOAT>())
        s = juce::String (*f);
    else if (auto* c = value.getIf<AttributeType::COLOUR>())
        s = hex (*c);
    else if (auto* p = value.getIf<AttributeType::PALETTE>())
    {
        // Pairs are kept in the palette's own order, so expected palette texts must list slots in
        // that order.
        juce::StringArray pairs;
        for (const auto& pair : p->pairs)
            pairs.add (juce::String (pair.slot) + ":" + hex (pair.colour));
        // For example, slot 0 with ff707070 gives "{0:ff707070}".
        s = "{" + pairs.joinIntoString (",") + "}";
    }
    else if (auto* font = value.getIf<AttributeType::FONT>())
    {
        // An empty font prints "font()". Otherwise the height is printed with one decimal, so 14
        // becomes "font(14.0)", and ",bold" always comes before ",underlined".
        if (! font->has_value())
            s = "font()";
        else
            s = "font(" + juce::String ((*font)->getHeight(), 1) + ((*font)->isBold() ? ",bold" : "")
                + ((*font)->isUnderlined() ? ",underlined" : "") + ")";
    }
    else if (auto* j = value.getIf<AttributeType::JUSTIFICATION>())
        s = "j" + juce::String (j->getFlags());
    else if (auto* borders = value.getIf<AttributeType::BORDERS>())
        s = "(" + juce::String (borders->getTop()) + "," + juce::String (borders->getLeft()) + ","
            + juce::String (borders->getBottom()) + "," + juce::String (borders->getRight()) + ")";
    else if (auto* corners = value.getIf<AttributeType::CORNERS>())
        s = "r" + juce::String (corners->radius) + "/" + (corners->topLeft ? "1" : "0") + (corners->topRight ? "1" : "0")
            + (corners->bottomRight ? "1" : "0") + (corners->bottomLeft ? "1" : "0");
    else if (auto* layer = value.getIf<AttributeType::LAYER_COLOUR>())
        s = "layer(" + hex (layer->colour) + (layer->blendParameter.has_value() ? ",blend" : "") + ")";
    else
        s = "none";
    // Converted to std::string so results compare directly with the expected texts.
    return s.toStdString();
}

// Sorting makes the result independent of the list's internal order.
inline std::vector<std::string> describe (const AttributeList& list)
{
    // One text per attribute, so a list with three values gives three texts.
    std::vector<std::string> entries;
    // The id's text supplies the "Kind#NAME" part.
    for (const auto& [id, value] : list.getValues())
        entries.push_back (id.toString().toStdString() + "=" + describeValue (value));
    // Needed because expectedEntries sorts too.
    std::sort (entries.begin(), entries.end());
    return entries;
}

// Splits "a; b; c" into its sorted parts.
inline std::vector<std::string> expectedEntries (const std::string& text)
{
    // Empty parts are dropped, so trailing separators are harmless.
    std::vector<std::string> entries;
    // No quote characters are given, so every ';' splits the text.
    for (const auto& part : juce::StringArray::fromTokens (juce::String (text), ";", ""))
        if (part.trim().isNotEmpty())
            entries.push_back (part.trim().toStdString());
    // Sorted to match the order of describe.
    std::sort (entries.begin(), entries.end());
    return entries;
}
} // namespace lullspan::test
