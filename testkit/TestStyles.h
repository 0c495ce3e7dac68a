/*
 * Every style override funnels into one of three lookups (list, set or colour), passing its own
 * method name as the role. Each lookup bumps that role's counter before reading the map the test
 * filled. The counters and the version-read count are mutable, so the const overrides can record
 * calls. As a result, getCalls ("menuStyle") counts the calls to menuStyle(). The setters replace
 * earlier answers and never reset any count.
 */
#pragma once

#include "ui/style/BaseStyles.h"
#include "ui/style/StylesBase.h"

#include <map>
#include <string>

namespace lullspan::test
{
// A style table for tests: every role answers what the test gave it (an
// empty list, set or transparent black otherwise) and counts its calls; the
// version is settable and its reads are counted too.
class TestStyles : public BaseStyles, public StylesBase
{
public:
    // Counts every read, even though the method is const, so a test can see how often the version
    // was polled.
    int getVersion() const override
    {
        ++versionReads;
        return version;
    }

    // Changes only the answer; versionReads keeps its count.
    void setVersion (int newVersion) { version = newVersion; }
    int getVersionReads() const noexcept { return versionReads; }

    // What the role of that name answers from now on.
    void setList (const std::string& role, AttributeList list) { lists[role] = std::move (list); }
    // A later call for the same role replaces the earlier set.
    void setSet (const std::string& role, AttributeListSet set) { sets[role] = std::move (set); }
    void setColour (const std::string& role, juce::Colour colour) { colours[role] = colour; }

    // Uses find rather than operator[], so asking about a role that was never called returns 0
    // without adding it to the map.
    int getCalls (const std::string& role) const
    {
        const auto it = calls.find (role);
        return it != calls.end() ? it->second : 0;
    }

    // Sums the counts of every role called so far, including roles that were never given an
    // answer.
    int getTotalCalls() const
    {
        int total = 0;
        for (const auto& [role, count] : calls)
            total += count;
        return total;
    }

    // The role string must equal the method name for getCalls and the setters to reach this
    // override.
    juce::Colour getAccentColour() const override { return colour ("getAccentColour"); }
    juce::Colour getSecondaryColour() const override { return colour ("getSecondaryColour"); }
    juce::Colour getAccentColourTranslucent() const override { return colour ("getAccentColourTranslucent"); }
    juce::Colour getHighlightColour() const override { return colour ("getHighlightColour"); }
    juce::Colour getDarkPanelColour() const override { return colour ("getDarkPanelColour"); }
    AttributeList iconButtonStyle() const override { return list ("iconButtonStyle"); }
    AttributeList buttonBackgroundStyle() const override { return list ("buttonBackgroundStyle"); }
    AttributeList backgroundImageStyle() const override { return list ("backgroundImageStyle"); }
    AttributeList logoStyle() const override { return list ("logoStyle"); }
    AttributeList greyIconStyle() const override { return list ("greyIconStyle"); }
    AttributeList menuStyle() const override { return list ("menuStyle"); }
    AttributeList bodyTextStyle() const override { return list ("bodyTextStyle"); }
    AttributeListSet bodyTextKinds() const override { return set ("bodyTextKinds"); }
    AttributeListSet bodyTextKindsBold() const override { return set ("bodyTextKindsBold"); }
    AttributeList gradientStyle() const override { return list ("gradientStyle"); }
    AttributeList tipViewStyle() const override { return list ("tipViewStyle"); }
    AttributeList plainBackgroundStyle() const override { return list ("plainBackgroundStyle"); }
    AttributeList messageTextStyle() const override { return list ("messageTextStyle"); }
    AttributeListSet messageTextKind() const override { return set ("messageTextKind"); }
    AttributeListSet messageTextKinds() const override { return set ("messageTextKinds"); }
    AttributeList hintTextStyle() const override { return list ("hintTextStyle"); }
    AttributeListSet hintTextKind() const override { return set ("hintTextKind"); }
    AttributeListSet hintTextKinds() const override { return set ("hintTextKinds"); }
    AttributeList errorTextStyle() const override { return list ("errorTextStyle"); }
    AttributeListSet errorTextKind() const override { return set ("errorTextKind"); }
    AttributeListSet errorTextKinds() const override { return set ("errorTextKinds"); }
    AttributeList dialogButtonLabelStyle() const override { return list ("dialogButtonLabelStyle"); }
    AttributeList dialogButtonIconStyle() const override { return list ("dialogButtonIconStyle"); }
    AttributeList dialogButtonBackgroundStyle() const override { return list ("dialogButtonBackgroundStyle"); }
    AttributeList dialogTitleStyle() const override { return list ("dialogTitleStyle"); }
    AttributeList dialogDimmingStyle() const override { return list ("dialogDimmingStyle"); }
    AttributeList dialogPanelStyle() const override { return list ("dialogPanelStyle"); }
    AttributeList textEditorStyle() const override { return list ("textEditorStyle"); }
    AttributeList textEditorBackgroundStyle() const override { return list ("textEditorBackgroundStyle"); }
    AttributeList placeholderLabelStyle() const override { return list ("placeholderLabelStyle"); }
    AttributeList textEditorAltStyle() const override { return list ("textEditorAltStyle"); }
    AttributeList fieldLabelStyle() const override { return list ("fieldLabelStyle"); }
    AttributeList centredGreyLabelStyle() const override { return list ("centredGreyLabelStyle"); }
    AttributeList roundedBackgroundStyle() const override { return list ("roundedBackgroundStyle"); }
    AttributeList listItemLabelStyle() const override { return list ("listItemLabelStyle"); }
    AttributeList smallIconStyle() const override { return list ("smallIconStyle"); }
    AttributeList roundedBoxStyle() const override { return list ("roundedBoxStyle"); }
    AttributeList columnLabelStyle() const override { return list ("columnLabelStyle"); }
    AttributeList statefulIconStyle() const override { return list ("statefulIconStyle"); }
    AttributeList tabLabelStyle() const override { return list ("tabLabelStyle"); }
    AttributeList toggleBackgroundStyle() const override { return list ("toggleBackgroundStyle"); }
    AttributeList hoverLabelStyle() const override { return list ("hoverLabelStyle"); }
    AttributeList solidButtonBackgroundStyle() const override { return list ("solidButtonBackgroundStyle"); }
    AttributeList boldLabelStyle() const override { return list ("boldLabelStyle"); }
    AttributeList boldToggleLabelStyle() const override { return list ("boldToggleLabelStyle"); }

protected:
    // The count goes up before the lookup, so a call is counted even when the test set nothing for
    // the role. In that case a default-constructed list is returned.
    AttributeList list (const std::string& role) const
    {
        ++calls[role];
        const auto it = lists.find (role);
        return it != lists.end() ? it->second : AttributeList();
    }

    // Same counting as list; an unset role yields an empty set.
    AttributeListSet set (const std::string& role) const
    {
        ++calls[role];
        const auto it = sets.find (role);
        return it != sets.end() ? it->second : AttributeListSet();
    }

    // Same counting as list; an unset role yields a default-constructed Colour.
    juce::Colour colour (const std::string& role) const
    {
        ++calls[role];
        const auto it = colours.find (role);
        return it != colours.end() ? it->second : juce::Colour();
    }

private:
    int version = 0;
    // Mutable so that the const getVersion can count.
    mutable int versionReads = 0;
    // operator[] in the lookups inserts a role at 0 on its first call, then increments it.
    mutable std::map<std::string, int> calls;
    // Filled only by setList; lookups never insert into it.
    std::map<std::string, AttributeList> lists;
    std::map<std::string, AttributeListSet> sets;
    std::map<std::string, juce::Colour> colours;
};
} // namespace lullspan::test
