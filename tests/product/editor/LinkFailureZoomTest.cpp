/*
 * Shows the link-failure dialog at four editor zoom steps and checks that its two-line title is
 * shown whole. For each zoom it opens the dialog and picks the title label out of the overlay. It
 * compares the label's inked glyphs and glyph bounds with the expected title. It then maps the
 * label and panel into the editor's pixels to check containment, and looks for ink in each half of
 * the label in an editor snapshot. Finally it clicks the first plain control and expects the
 * dialog layer to be empty. All steps share one dialog layer, so each step needs the previous one
 * to have closed its dialog.
 */
#include <gtest/gtest.h>

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/main/MainScreen.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/support/ComponentSearch.h"
#include "ui/support/InkedText.h"

namespace lullspan::test::LinkFailureZoomTest
{
namespace
{
// The link failure's title, too long for one line, shows whole at every
// zoom step of the product's editor: every character is laid out inside the
// title's bounds (no ellipsis), the title lies inside the panel and the
// panel inside the editor, and both of its lines are drawn.
TEST (LinkFailureZoom, TheWholeTitleShowsAtEveryZoom)
{
    // Writes an empty scaling preference before the instance exists, so every run starts from the
    // same stored value rather than one left over in preferences.
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::scaling, {});
    PluginInstance instance;
    auto& editor = instance.openStartedEditor();
    // A fixed 2000 x 1200 display area makes the zoom steps independent of whatever screen the
    // test runs on.
    editor.setDisplayAreaSource ([] (juce::Point<int>) { return std::optional<juce::Rectangle<int>> ({ 0, 0, 2000, 1200 }); });
    auto* dialogs = instance.services().findService<Dialogs> (ServiceDomain::Editor);
    ASSERT_NE (dialogs, nullptr);
    auto* layer = editor.getMainScreen()->getDialogLayer();
    // The expected title is the first line of the dialog text with the url replacement left empty,
    // upper-cased. If the text had no newline, upToFirstOccurrenceOf would return all of it.
    const auto title = Texts::instance().dialogVisitWebsiteFailed.getTextWithReplacements ({ { "url", "" } })
                           .upToFirstOccurrenceOf ("\n", false, false).toUpperCase();

    for (const int zoom : { 75, 100, 150, 200 })
    {
        SCOPED_TRACE (zoom);
        editor.setZoom (zoom);
        // Asserting the zoom stops the step if setZoom refused or changed the value, since the
        // later checks would then test a different zoom.
        ASSERT_EQ (editor.getZoom(), zoom);
        dialogs->showLinkFailure ("https://www.example.com/lullspan?product=Lullspan&version=1.1.12");
        // Exactly one child is expected: the dialog's overlay, whose first child is taken as the
        // panel.
        ASSERT_EQ (layer->getNumChildComponents(), 1);
        auto* overlay = layer->getChildComponent (0);
        auto* panel = overlay->getChildComponent (0);

        std::vector<LabelElement*> labels;
        collect (*overlay, labels);
        // Labels inside a ClickControl are button captions, so they are skipped. If several other
        // labels remained, the last one found would be used.
        LabelElement* label = nullptr;
        for (auto* l : labels)
            if (dynamic_cast<ClickControl*> (l->getParentComponent()) == nullptr)
                label = l;
        ASSERT_NE (label, nullptr);
        ASSERT_EQ (label->getText(), title);

        auto glyphs = label->arrangeGlyphs();
        // Comparing only the characters that leave ink makes an ellipsis or dropped characters
        // fail, while differences in line-break whitespace do not.
        EXPECT_EQ (inked (glyphs), inked (title));
        // The false argument leaves whitespace out of the box. The 0.01 expansion absorbs float
        // rounding at the label's edges.
        const auto box = glyphs.getBoundingBox (0, -1, false);
        EXPECT_TRUE (label->getLocalBounds().toFloat().expanded (0.01f).contains (box)) << box.toString();
        // Only non-whitespace glyphs count for the right edge, so a trailing space may overhang
        // the label but no visible character may.
        float right = 0.0f;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            if (! glyphs.getGlyph (i).isWhitespace())
                right = juce::jmax (right, glyphs.getGlyph (i).getRight());
        EXPECT_LE (right, (float) label->getWidth());

        // On the editor's pixels.
        const auto labelArea = editor.getLocalArea (label, label->getLocalBounds());
        const auto panelArea = editor.getLocalArea (panel, panel->getLocalBounds());
        EXPECT_TRUE (panelArea.contains (labelArea)) << labelArea.toString() << " in " << panelArea.toString();
        EXPECT_TRUE (editor.getLocalBounds().contains (panelArea)) << panelArea.toString();
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        saveEditorSnapshot (image, "link_failure_zoom" + juce::String (zoom));
        // Each half of the label must carry ink because the title breaks onto two lines. For a
        // height of 41, the first half is 20 pixels high and the second, trimmed by 20 from the
        // top, is 21.
        const auto firstLine = labelArea.withHeight (labelArea.getHeight() / 2);
        const auto secondLine = labelArea.withTrimmedTop (labelArea.getHeight() / 2);
        EXPECT_GT (inkIn (image, firstLine), 0);
        EXPECT_GT (inkIn (image, secondLine), 0);

        std::vector<ClickControl*> controls;
        collect (*overlay, controls);
        // Region click controls are passed over, and the click must close the dialog so the next
        // zoom step starts from an empty layer.
        for (auto* c : controls)
            if (dynamic_cast<RegionClickControl*> (c) == nullptr)
            {
                c->performClick ({}); // "OK" comes first
                break;
            }
        ASSERT_EQ (layer->getNumChildComponents(), 0);
    }
}
} // namespace
} // namespace lullspan::test::LinkFailureZoomTest
