/*
 * Renders each kind of dialog over the product background and saves snapshots at scales 1 and 2,
 * probing the panel's fill and the dimming for some of them. The Editor fixture registers styles,
 * adds the UI cache and the dialogs to the editor domain, and attaches the dialogs to a layer that
 * covers the background panel. The second test finds the single row control, lays out its text and
 * checks drawn pixels line by line. It checks that a wrapped list item's further lines start where
 * the item's text starts, not at its dash.
 */
#include <gtest/gtest.h>

#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/images/ImagePanel.h"
#include "texts/Texts.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/svg/UiCache.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/names/ElementNames.h"
#include "ui/text/TextElement.h"

#include <functional>

namespace lullspan::test::DialogSnapshotTest
{
namespace
{
    // The product's dialogs over its background, as the editor shows them.
    struct Editor
    {
        Editor()
        {
            services.registerStyles (std::make_unique<ProductStyles>());
            const auto& provider = services.getProvider();
            provider.addService (ServiceDomain::Editor, std::make_unique<UiCache>());
            dialogs = &provider.addService (ServiceDomain::Editor, std::make_unique<Dialogs> (provider));
            background = std::make_unique<ImagePanel> (provider);
            background->setImage (ProductImages::background(), true);
            layer = new BwComponent (provider);
            // The layer covers the whole background, so the dialog's overlay and dimming span the
            // full picture.
            layer->setBounds (background->getLocalBounds());
            background->addAndMakeVisible (layer);
            dialogs->initialize (*layer);

            auto& texts = Texts::instance();
            // The built-in texts are loaded only when no source has been loaded already.
            if (! texts.isLoaded())
                texts.setSource ({ TextSource::BuiltIn, {} }, false);
        }

        ~Editor() { background.reset(); }

        void save (const juce::String& name)
        {
            // Each snapshot is saved at 1x and 2x as "dialog_" plus the name, under "editor".
            for (const float scale : { 1.0f, 2.0f })
                saveSnapshot (*background, scale, "dialog_" + name, "editor");
        }

        // The panel's fill and the dimming over the background, probed.
        void expectPanelAndDimming()
        {
            // The shown dialog's overlay is the layer's only child, and its first child is the
            // panel.
            ASSERT_EQ (layer->getNumChildComponents(), 1);
            auto* overlay = layer->getChildComponent (0);
            auto* panel = overlay->getChildComponent (0);
            const auto image = background->createComponentSnapshot (background->getLocalBounds(), true, 1.0f);
            // A pixel 10 px right of the panel's left edge and 5 px above its bottom must be the
            // panel fill. The corner pixel at (2, 2), outside the panel, must be almost black,
            // below 0.05 brightness.
            EXPECT_EQ (image.getPixelAt (panel->getX() + 10, panel->getBottom() - 5), juce::Colour (0xff19191c));
            const auto dimmed = image.getPixelAt (2, 2);
            EXPECT_LT (dimmed.getBrightness(), 0.05f);
        }

        EditorTestServices services { EditorTestServices::Options { false, true } };
        Dialogs* dialogs = nullptr;
        std::unique_ptr<ImagePanel> background;
        BwComponent* layer = nullptr;
    };

// Each block builds a fresh Editor, so every dialog is shown and saved alone.
TEST (DialogSnapshots, EveryKindOfDialog)
{
    {
        Editor e;
        e.dialogs->showMessage ("Update available", "Version 1.2 of Lullspan is out.",
                                "See [the release notes|link|https://example.com/notes] for what changed.", "OK");
        e.expectPanelAndDimming();
        e.save ("message");
    }
    {
        Editor e;
        e.dialogs->showMessage ("Preset saved", "The preset was saved.", "", "OK");
        e.save ("message_without_hint");
    }
    {
        Editor e;
        e.dialogs->confirmOpenWebsite ("Visit the Brackwater website",
                                       juce::URL ("https://www.example.com/lullspan?product=x&version=1.1.12"));
        e.expectPanelAndDimming();
        e.save ("confirm_website");
    }
    {
        Editor e;
        // An error event given to handleEvent opens the error dialog, with the title on the first
        // line of its text and then the error and warning sections.
        e.dialogs->handleEvent (StringEvent (EventId::Error, "Preset failed to load\n"
                                                             "Errors:\n- The file's header is damaged.\n\n"
                                                             "Warnings:\n- 'Mix' was out of range and was set to 100%."));
        e.expectPanelAndDimming();
        e.save ("error");
    }
    {
        Editor e;
        juce::StringArray rows;
        // Twenty items that each wrap make the text taller than the dialog.
        for (int i = 1; i <= 20; ++i)
            rows.add ("Problem number " + juce::String (i) + " with a text long enough to wrap onto a second line.");
        e.dialogs->handleEvent (StringEvent (EventId::Error, "Many problems\n" + rows.joinIntoString ("\n\n")));
        e.save ("error_scrolling");
    }
    {
        Editor e;
        e.dialogs->showLinkFailure ("https://www.example.com/lullspan?product=Lullspan&version=1.1.12");
        e.expectPanelAndDimming();
        e.save ("link_failure");
    }
}

// A wrapped error line goes on under its text, not under its "- ": on the
// drawn pixels, each further line of the item starts right of where the
// item's dash starts, as far right as its text after the "- " starts.
TEST (DialogSnapshots, AWrappedErrorLineGoesOnUnderItsText)
{
    Editor e;
    e.dialogs->handleEvent (StringEvent (EventId::Error, "Preset failed to load\n"
                                                         "Errors:\n- The file's header is damaged, so not one of the "
                                                         "preset's values could be read from it at all.\n- Short."));
    e.save ("error_wrapped_item");
    ASSERT_EQ (e.layer->getNumChildComponents(), 1);
    std::vector<RegionClickControl*> rows;
    // Walks the whole tree under the layer and collects every RegionClickControl. The lambda is
    // stored in a std::function so it can call itself.
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* row = dynamic_cast<RegionClickControl*> (child))
                rows.push_back (row);
            find (*child);
        }
    };
    find (*e.layer);
    // The error text sits in the only such control.
    ASSERT_EQ (rows.size(), 1u);
    auto* text = dynamic_cast<TextElement*> (rows[0]->findElement (ControlElementNames::FRONT));
    ASSERT_NE (text, nullptr);
    // The layout is built first so that its lines and ranges can be read.
    text->prepareLayout();
    const auto& layout = text->getTextLayout();
    ASSERT_GE (layout.getNumLines(), 4); // "Errors:", the item on two lines at least, "- Short."

    const auto image = e.background->createComponentSnapshot (e.background->getLocalBounds(), true, 1.0f);
    // Maps the text's top-left corner into background coordinates, where the snapshot pixels are
    // read.
    const auto origin = e.background->getLocalPoint (text, juce::Point<int>());
    // The leftmost drawn column of a line, in the text's coordinates.
    const auto inkLeft = [&] (const juce::TextLayout::Line& line)
    {
        const auto y = line.getLineBoundsY();
        // Scans columns from the left, over the line's rows minus 2 px at top and bottom, and
        // returns the first column with a pixel brighter than 0.3, or -1 if there is none.
        for (int x = 0; x < text->getWidth(); ++x)
            for (int row = (int) y.getStart() + 2; row < (int) y.getEnd() - 2; ++row)
                if (image.getPixelAt (origin.x + x, origin.y + row).getBrightness() > 0.3f)
                    return x;
        return -1;
    };
    const auto font = layout.getLine (1).runs.getFirst()->font;
    const float indent = font.getStringWidthFloat ("- ");
    const int dash = inkLeft (layout.getLine (1));
    ASSERT_GE (dash, 0);
    // The dash must start within 2 px of the text's left edge.
    EXPECT_LE (dash, 2);
    const auto s = text->getAttributedText().getText();
    int furtherLines = 0;
    for (int i = 2; i < layout.getNumLines(); ++i)
    {
        const auto& line = layout.getLine (i);
        // A line whose first character is '-' begins the next item, which ends the check.
        if (s[line.stringRange.getStart()] == '-')
            break; // the next item
        ++furtherLines;
        const int left = inkLeft (line);
        SCOPED_TRACE (s.substring (line.stringRange.getStart(), line.stringRange.getEnd()));
        // A further line must start within -1 to +3 px of the indent. An indent of 9.6 truncates
        // to 9 and allows columns 8 to 12.
        EXPECT_GE (left, (int) indent - 1);
        EXPECT_LE (left, (int) indent + 3);
    }
    // At least one wrapped line must have been checked, or the test proves nothing.
    EXPECT_GE (furtherLines, 1);
}
} // namespace
} // namespace lullspan::test::DialogSnapshotTest
