/*
 * Lays out marked-up text in stages and redoes only from the first stage a change invalidates. The
 * stages parse the runs (1), look up each run's kind lists (2), build the attributed string from
 * each run's font and colour (3), lay it out at the inner width (4) and find each run's rectangles
 * on every line (5). layoutCursor is the first stage still pending: setters lower it, and
 * prepareLayout, paint and getPreferredSize run stages to raise it. Inside a region click parent,
 * the hovered run's style index becomes 1, and stage 3 turns that into its kind's second list.
 */
#include "ui/text/TextElement.h"

#include "ui/controls/RegionClickControlBase.h"
#include "ui/text/HangingIndent.h"
#include "ui/text/TextMarkup.h"

namespace lullspan
{
namespace
{
using Kind = TextElementKindAttributes;
} // namespace

// White and the default font serve runs without a kind until updateAppearance replaces defaultKind
// from the style.
TextElement::TextElement (const ServiceProvider& p, const StyleWrapper& style) : ControlElement (p)
{
    defaultKind.set (Kind::KIND_FONT, std::optional<juce::Font> (juce::Font()));
    defaultKind.set (Kind::KIND_COLOUR, juce::Colours::white);
    attributedText.setLineSpacing (0.0f);
    attributedText.setWordWrap (juce::AttributedString::byWord);
    attributedText.setReadingDirection (juce::AttributedString::natural);
    attributedText.setJustification (getAttribute (JUSTIFICATION));
    setStyle (style);
}

TextElement::~TextElement() = default;

void TextElement::setText (const juce::String& newText)
{
    text = newText;
    // A new text must be parsed again, so every stage reruns.
    lowerCursor (0);
    repaint();
}

void TextElement::setKindStyle (const juce::String& kind, const StyleWrapper& style)
{
    // Map entries keep their address when reassigned or when others are inserted, so the pointers
    // stage 2 stored stay usable and only stage 3 onward reruns.
    kinds[kind] = StyleWrapper::resolve (style, getServiceProvider());
    lowerCursor (3);
}

juce::Rectangle<float> TextElement::prepareLayout()
{
    // Regions need the layout, which needs the attributed text, so every stage up to 5 runs.
    runStages (5);
    const auto& b = getAttribute (BORDERS);
    return { b.getLeft(), b.getTop(), static_cast<float> (getWidth()) - b.getLeft() - b.getRight(),
             static_cast<float> (getHeight()) - b.getTop() - b.getBottom() };
}

void TextElement::runStages (int last)
{
    // Runs the stages from the cursor up to last in order; a cursor already past last runs none.
    for (; layoutCursor <= last; ++layoutCursor)
        runStage (layoutCursor);
    layoutCursor = std::max (layoutCursor, last + 1);
}

void TextElement::runStage (int stage)
{
    // Counts every run, including stages 0 and 6, which do nothing.
    ++stageRuns[static_cast<std::size_t> (stage)];
    switch (stage)
    {
        case 1: parseMarkup(); break;
        case 2: resolveKinds(); break;
        case 3: buildAttributedText(); break;
        case 4: createLayout(); break;
        case 5: computeRegions(); break;
        default: break; // 0 and 6 have nothing to do
    }
}

void TextElement::parseMarkup()
{
    runs = lullspan::parseMarkup (text);
}

void TextElement::resolveKinds()
{
    // resize keeps the hover index of runs that still exist, and new runs start at list 0; the
    // kind pointers are all redone.
    runStyleIndices.resize (runs.size(), 0);
    runKinds.assign (runs.size(), nullptr);
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        // Unmarked runs, and kinds that are missing or have no lists, keep a null pointer and so
        // use defaultKind.
        if (runs[i].kind.isEmpty())
            continue;
        const auto found = kinds.find (runs[i].kind);
        if (found != kinds.end() && ! found->second.empty())
            runKinds[i] = &found->second;
    }
}

const AttributeList& TextElement::styleListOf (std::size_t run) const
{
    const auto* kindLists = run < runKinds.size() ? runKinds[run] : nullptr;
    if (kindLists == nullptr)
        return defaultKind;
    // The index is clamped into the kind's lists, so hover index 1 on a kind with one list uses
    // list 0.
    const int last = static_cast<int> (kindLists->size()) - 1;
    const int index = run < runStyleIndices.size() ? runStyleIndices[run] : 0;
    return (*kindLists)[static_cast<std::size_t> (juce::jlimit (0, last, index))];
}

void TextElement::buildAttributedText()
{
    attributedText.clear();
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const auto& list = styleListOf (i);
        const auto& font = list.get (Kind::KIND_FONT);
        // A run whose list has no font gets the default font.
        attributedText.append (runs[i].text, font.has_value() ? *font : juce::Font(), list.get (Kind::KIND_COLOUR));
    }
}

void TextElement::createLayout()
{
    const auto& b = getAttribute (BORDERS);
    textLayout = layoutWithHangingIndents (attributedText, static_cast<float> (getWidth()) - b.getLeft() - b.getRight());
}

void TextElement::computeRegions()
{
    // One list per run, emptied first, so each run index names a list even when its run shows no
    // glyphs.
    runRegions.resize (runs.size());
    for (auto& list : runRegions)
        list.clear();

    const auto& b = getAttribute (BORDERS);
    const auto justification = attributedText.getJustification();
    // Free space beside and below the text, so the rectangles land where the justified text is
    // drawn. For example, width 200, borders 5 and 5, text 100 wide, centred: freeWidth is 90 and
    // s = 5 + 45 = 50.
    const float freeWidth = static_cast<float> (getWidth()) - (b.getLeft() + b.getRight()) - textLayout.getWidth();
    const float freeHeight = static_cast<float> (getHeight()) - (b.getTop() + b.getBottom()) - textLayout.getHeight();

    float s = b.getLeft();
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        s += freeWidth * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        s += freeWidth;
    float u = b.getTop();
    if (justification.testFlags (juce::Justification::verticallyCentred))
        u += freeHeight * 0.5f;
    else if (justification.testFlags (juce::Justification::bottom))
        u += freeHeight;

    // Glyph runs come in string order, so the run index only moves forward; runs ending at or
    // before a glyph run's start are passed over.
    std::size_t found = 0; // the search never goes back
    for (const auto& line : textLayout)
    {
        // The line's top is the baseline minus the ascent; its height is ascent plus descent and
        // is never negative.
        const float t0 = line.lineOrigin.y - line.ascent;
        const int lineTop = juce::roundToInt (t0);
        const int lineHeight = juce::roundToInt (std::max (line.lineOrigin.y + line.descent, t0) - t0);

        for (const auto* glyphRun : line.runs)
        {
            const auto range = glyphRun->stringRange;
            while (found < runs.size() && runs[found].end <= range.getStart())
                ++found;
            if (found >= runs.size())
                continue;

            const auto& run = runs[found];
            // A glyph run that does not lie wholly inside one text run, or has no glyphs, gets no
            // rectangle.
            if (range.getStart() < run.start || range.getEnd() > run.end || glyphRun->glyphs.isEmpty())
                continue;

            float left = std::numeric_limits<float>::max();
            float right = std::numeric_limits<float>::lowest();
            for (const auto& glyph : glyphRun->glyphs)
            {
                left = std::min (left, glyph.anchor.x);
                right = std::max (right, glyph.anchor.x + glyph.width);
            }

            // Element coordinates: the line origin plus the justification offset plus the glyphs'
            // extent, truncated to whole pixels.
            runRegions[found].emplace_back (static_cast<int> (line.lineOrigin.x + s + left),
                                            static_cast<int> (static_cast<float> (lineTop) + u),
                                            static_cast<int> (right - left), lineHeight);
        }
    }
}

void TextElement::paint (juce::Graphics& g)
{
    const auto area = prepareLayout();
    textLayout.draw (g, area);
}

void TextElement::resized()
{
    // A new width changes the wrapping, so the layout and the regions are redone; the runs and the
    // attributed text stay.
    lowerCursor (4);
}

void TextElement::moved()
{
    lowerCursor (4);
}

std::optional<juce::Point<int>> TextElement::getPreferredSize()
{
    // Only the attributed text is needed; the measuring layout below is not stored, so the
    // element's own layout is left as it is.
    runStages (3);
    const auto& b = getAttribute (BORDERS);
    // Without a maximum, a width of 2^31 keeps lines from wrapping. With one, 2 pixels are taken
    // off here and added back to the result.
    const float maxWidth = getSelectedList().contains (MAX_TEXT_WIDTH.getId())
                               ? static_cast<float> (getAttribute (MAX_TEXT_WIDTH) - 2)
                               : 2147483648.0f;
    // Measured left-aligned: the size does not depend on the alignment, and
    // centring a line in a box 2^31 pixels wide leaves too little float
    // precision for the glyph positions (the measured width comes out wrong).
    auto measured = attributedText;
    measured.setJustification (juce::Justification::topLeft);
    const auto measure = layoutWithHangingIndents (measured, maxWidth);
    return juce::Point<int> (static_cast<int> (measure.getWidth()) + static_cast<int> (b.getLeft() + b.getRight()) + 2,
                             static_cast<int> (measure.getHeight()) + static_cast<int> (b.getTop() + b.getBottom()));
}

void TextElement::setParentControl (ControlElement* parent)
{
    // Only a region click parent is asked for its active region; any other parent leaves this
    // null.
    regionParent = dynamic_cast<RegionClickControlBase*> (parent);
    ControlElement::setParentControl (parent);
}

void TextElement::controlStateChanged()
{
    if (regionParent != nullptr)
    {
        const auto active = regionParent->getActiveRegion();
        if (active != hoveredRun)
        {
            // Brings runStyleIndices in line with the current runs before they are indexed.
            prepareLayout();
            // A text set since the last hover may have fewer runs: an index
            // that no longer names a run is skipped.
            const auto setIndex = [this] (std::optional<int> run, int value)
            {
                if (run.has_value() && *run >= 0 && *run < static_cast<int> (runStyleIndices.size()))
                    runStyleIndices[static_cast<std::size_t> (*run)] = value;
            };
            // The old run goes back to list 0 and the new one takes list 1. Moving from run 2 to
            // run 4 sets index 2 to 0 and index 4 to 1.
            setIndex (hoveredRun, 0);
            setIndex (active, 1);
            hoveredRun = active;
            // Only fonts and colours change, so stages 3 to 5 rerun; the runs and their kinds
            // stay.
            lowerCursor (3);
            repaint();
        }
    }
    ControlElement::controlStateChanged(); // repaint and the state hook
}

void TextElement::updateAppearance()
{
    // The justification, colour and font set here feed stage 3 and the layout, so everything
    // reruns from the parse.
    lowerCursor (0);
    attributedText.setJustification (getAttribute (JUSTIFICATION));

    AttributeList kind;
    kind.set (Kind::KIND_COLOUR, getAttribute (COLOUR));
    kind.set (Kind::KIND_FONT, getAttribute (FONT));
    if (kind != defaultKind)
        defaultKind = std::move (kind);
    repaint();
}

const AttributeRegistry& TextElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void TextElement::stylesChanged()
{
    updateAppearance();
}
} // namespace lullspan
