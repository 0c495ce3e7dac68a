/*
 * Builds a dialog on a parent layer in `createUi`. It first fits the panel inside the layer and
 * grows it for a title that wraps. It then stacks a dimming box over the whole layer, a centred
 * panel on that box, a content area below the title and the title label itself. Text and hint rows
 * are made later, in the content or another parent, and kept in two separate lists. Their link
 * clicks reach the dialog's `urlOpener` only while the dialog still exists. `createUi` has to run
 * first, because rows need the provider it stores and the content it makes, and `resizeBy` only
 * moves the panel and content once they exist.
 */
#include "screens/dialogs/TitleDialog.h"

#include "ui/attributes/kinds/TextElementAttributes.h"
#include "ui/components/Placement.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/Box.h"
#include "ui/elements/LabelElement.h"
#include "ui/names/ElementNames.h"
#include "ui/style/BaseStyles.h"
#include "ui/text/LinkRegionClickHandler.h"
#include "ui/text/TextElement.h"

#include <cmath>

namespace lullspan
{
namespace
{
    // Space between the panel's edge and both the title and the content, on every side.
    constexpr int margin = 25;
    constexpr int titleHeight = 16;
    constexpr int titleSpace = 33; // from the content's top to the first row

    // The row's front element as a text, or null when it has none or it is some other element;
    // `fitTextRow` then only resizes the row.
    TextElement* textOf (RegionClickControl& row)
    {
        return dynamic_cast<TextElement*> (row.findElement (ControlElementNames::FRONT));
    }
} // namespace

TitleDialog::TitleDialog (int w, int h, const juce::String& t) : width (w), height (h), title (t)
{
}

TitleDialog::~TitleDialog() = default;

void TitleDialog::createUi (const ServiceProvider& provider, juce::Component* parent)
{
    jassert (parent != nullptr);
    // Kept for `addRow`, which builds rows long after this call returns.
    uiProvider = &provider;
    // A dialog never reaches beyond the layer it opens on (an 800-wide
    // report in a 500-wide editor would lose both sides of its text).
    if (parent->getWidth() > 0 && parent->getHeight() > 0)
    {
        // The clamp is skipped for a layer that has no size yet, because clamping against 0 would
        // shrink the dialog to nothing.
        width = juce::jmin (width, parent->getWidth());
        height = juce::jmin (height, parent->getHeight());
    }

    // A title too long for one line goes on over further lines, so that it
    // never ends in an ellipsis. The panel grows by them as far as the layer
    // allows; the content gives up the rest.
    titleLabel = new LabelElement (provider, LabelText (title.toUpperCase()), &BaseStyles::dialogTitleStyle);
    titleLabel->setWrapping (true);
    // Rounded up from the font's height and never below `titleHeight`, so that wrapped lines do
    // not overlap.
    const int lineHeight = juce::jmax (titleHeight, (int) std::ceil (titleLabel->getFont().getHeight()));
    const int titleLines = titleLabel->linesAt (static_cast<float> (width - 2 * margin)).size();
    const int extraTitle = juce::jmax (0, titleLines - 1) * lineHeight;
    // The extra lines are added only as far as the layer has room below. For example, a title that
    // wraps to 3 lines of 16 gives 32 extra. A 250-high panel on a 300-high layer then gains the
    // full 32, while a 290-high panel gains only 10. On a layer with no height the full extra is
    // added.
    height += parent->getHeight() > 0 ? juce::jlimit (0, extraTitle, parent->getHeight() - height) : extraTitle;

    // The dimming box takes every click on itself, so nothing beneath it can
    // be clicked while the dialog is open.
    auto* dimming = new Box (provider, &BaseStyles::dialogDimmingStyle);
    dimming->setInterceptsMouseClicks (true, true);
    dimming->addTo (*parent, Bounds (0, 0, parent->getWidth(), parent->getHeight()));
    setOverlay (dimming);

    panel = new Box (provider, &BaseStyles::dialogPanelStyle);
    panel->setAttribute (BoxAttributes::CORNERS, Corners { 3.0f, true, true, true, true });
    panel->setInterceptsMouseClicks (false, true); // its margin belongs to the dimming box
    // Centred on the dimming box; for example, a 400-wide panel on a 500-wide layer starts at x =
    // 250 - 200 = 50.
    panel->addTo (*dimming, Bounds (dimming->getWidth() / 2 - width / 2, dimming->getHeight() / 2 - height / 2, width, height));

    content = new BwComponent (provider);
    content->setInterceptsMouseClicks (false, true);
    // The content first fills the panel inside the margins.
    content->addTo (*panel, Bounds (margin, margin, width - 2 * margin, height - 2 * margin));
    // The title's share is capped at the content's height, so the content's new height is never
    // negative. For example, a 300-high panel gives content 250 high, and 33 + 32 moves it down to
    // y 90 with height 185.
    const int t = juce::jmin (content->getHeight(), titleSpace + extraTitle);
    content->setBounds (margin, margin + t, content->getWidth(), content->getHeight() - t);

    // Spans every wrapped line, so the content set below begins just under the title.
    titleLabel->addTo (*panel, Bounds (margin, margin, width - 2 * margin, titleHeight + extraTitle));
}

void TitleDialog::growBy (juce::Component& c, const juce::Point<int>& delta)
{
    // Both sides are clamped separately, so shrinking a 10-wide component by 30 leaves it 0 wide
    // rather than negative.
    c.setSize (juce::jmax (0, c.getWidth() + delta.x), juce::jmax (0, c.getHeight() + delta.y));
}

void TitleDialog::resizeBy (const juce::Point<int>& delta)
{
    // The overlay resizes first; the content and panel follow only when `createUi` has made them.
    OverlayDialog::resizeBy (delta);
    if (content != nullptr)
        growBy (*content, delta);
    if (panel != nullptr)
    {
        growBy (*panel, delta);
        // Moving back by half the growth keeps the panel's centre; growing by (20, 10) shifts its
        // corner by (-10, -5).
        panel->setTopLeftPosition (panel->getPosition() - juce::Point<int> (delta.x / 2, delta.y / 2));
    }
}

RegionClickControl* TitleDialog::addTextRow (const juce::String& text, juce::Component* parent)
{
    return addRow (text, parent, false);
}

RegionClickControl* TitleDialog::addHintRow (const juce::String& text, juce::Component* parent)
{
    return addRow (text, parent, true);
}

RegionClickControl* TitleDialog::addRow (const juce::String& text, juce::Component* parent, bool hint)
{
    // A null parent means the content, which is itself null before `createUi`; in that case no row
    // is made and the result is null.
    if (parent == nullptr)
        parent = content;
    jassert (parent != nullptr && uiProvider != nullptr);
    if (parent == nullptr || uiProvider == nullptr)
        return nullptr;

    auto* row = new RegionClickControl (*uiProvider, ValueAdapterCarrier {});
    auto* element = new TextElement (*uiProvider, hint ? StyleWrapper (&BaseStyles::hintTextStyle)
                                                       : StyleWrapper (&BaseStyles::messageTextStyle));
    // The text's "link" and "e" kinds are styled from the same family as its body, hint or
    // message.
    element->setKindStyle ("link", hint ? StyleWrapper (&BaseStyles::hintTextKinds)
                                        : StyleWrapper (&BaseStyles::messageTextKinds));
    element->setKindStyle ("e", hint ? StyleWrapper (&BaseStyles::hintTextKind) : StyleWrapper (&BaseStyles::messageTextKind));
    row->addElement (ControlElementNames::FRONT, element);

    // The width is set before the text so that the first layout already wraps at the parent's
    // width.
    element->setAttribute (TextElementAttributes::MAX_TEXT_WIDTH, parent->getWidth());
    element->setText (text);
    element->repaint();

    // The handler holds only a weak reference, so a click after the dialog is deleted, or with no
    // opener set, does nothing.
    row->setRegionClickHandler (std::make_unique<LinkRegionClickHandler> (
        *element,
        [dialog = juce::WeakReference<AbstractDialog> (this)] (juce::String target)
        {
            if (dialog == nullptr || ! dialog->urlOpener)
                return;
            // The copy is what runs, so the call can outlive the dialog and its member.
            const auto opener = dialog->urlOpener; // may close the dialog
            opener (target);
        }));

    row->addTo (*parent, Placement());
    (hint ? hintRows : textRows).push_back (row);
    return row;
}

void TitleDialog::fitTextRow (RegionClickControl* row, int w)
{
    // Tolerates the null that `addRow` returns when it makes no row.
    if (row == nullptr)
        return;
    if (auto* text = textOf (*row))
        text->setAttribute (TextElementAttributes::MAX_TEXT_WIDTH, w);
    // A row that reports no preferred size keeps its current size.
    if (const auto size = row->getPreferredSize())
        row->setSize (size->x, size->y);
}
} // namespace lullspan
