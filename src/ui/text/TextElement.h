#pragma once

#include "ui/attributes/kinds/TextElementAttributes.h"
#include "ui/attributes/kinds/TextElementKindAttributes.h"
#include "ui/controls/ControlElement.h"
#include "ui/text/TextRun.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lullspan
{
class RegionClickControlBase;

// A marked-up text (see parseMarkup), wrapped between words and inside a
// word wider than a line (LongWordBreaking.h), with the further lines of a
// "- " item under its text (HangingIndent.h), whose bracketed stretches are
// drawn in the font and colour of their kind. Inside a region click control
// the stretch under the mouse switches to its kind's hover list. Layout is
// lazy and staged: each change invalidates only from the first stage it
// affects (0 parse, 2 kinds, 3 attributed text, 4 layout, 5 regions).
class TextElement : public ControlElement, public TextElementAttributes
{
public:
    TextElement (const ServiceProvider& provider, const StyleWrapper& style);
    ~TextElement() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    std::optional<juce::Point<int>> getPreferredSize() override;
    void setParentControl (ControlElement* parent) override;
    void controlStateChanged() override;
    void updateAppearance() override;
    const AttributeRegistry& getAttributeRegistry() const override;
    void stylesChanged() override;

    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    // The kind's lists: list 0 normally, list 1 while hovered.
    void setKindStyle (const juce::String& kind, const StyleWrapper& style);

    // Runs the pending layout stages; returns the text area inside the borders.
    juce::Rectangle<float> prepareLayout();

    const std::vector<TextRun>& getRuns() const noexcept { return runs; }
    const std::vector<std::vector<juce::Rectangle<int>>>& getRunRegions() const noexcept { return runRegions; }
    const std::vector<int>& getRunStyleIndices() const noexcept { return runStyleIndices; }
    const juce::TextLayout& getTextLayout() const noexcept { return textLayout; }
    const juce::AttributedString& getAttributedText() const noexcept { return attributedText; }
    std::optional<int> getHoveredRun() const noexcept { return hoveredRun; }
    int getLayoutCursor() const noexcept { return layoutCursor; }
    // How often each stage ran (for checking that changes redo only what
    // they must).
    int getStageRunCount (int stage) const noexcept
    {
        return stage >= 0 && stage < stageCount ? stageRuns[static_cast<std::size_t> (stage)] : 0;
    }

    static constexpr int stageCount = 7;

private:
    void lowerCursor (int stage) noexcept { layoutCursor = std::min (layoutCursor, stage); }
    void runStages (int last);
    void runStage (int stage);
    void parseMarkup();
    void resolveKinds();
    void buildAttributedText();
    void createLayout();
    void computeRegions();
    const AttributeList& styleListOf (std::size_t run) const;

    juce::String text;
    struct StringHash
    {
        std::size_t operator() (const juce::String& s) const noexcept { return static_cast<std::size_t> (s.hashCode64()); }
    };

    std::unordered_map<juce::String, AttributeListSet, StringHash> kinds;
    RegionClickControlBase* regionParent = nullptr;
    int layoutCursor = 0;
    std::vector<TextRun> runs;
    std::vector<int> runStyleIndices;
    juce::AttributedString attributedText;
    juce::TextLayout textLayout;
    std::vector<const AttributeListSet*> runKinds;
    std::vector<std::vector<juce::Rectangle<int>>> runRegions;
    AttributeList defaultKind;
    std::optional<int> hoveredRun;
    std::array<int, stageCount> stageRuns {};
};
} // namespace lullspan

