#include <gtest/gtest.h>

#include "screens/dialogs/ConfirmDialog.h"
#include "screens/support/DialogFixture.h"
#include "ui/components/BwComponent.h"
#include "ui/controls/ClickControl.h"
#include "ui/elements/Box.h"
#include "ui/elements/LabelElement.h"

namespace lullspan::test::DialogGeometryTest
{
namespace
{
    // A confirm dialog without texts: the framework's geometry alone.
    ConfirmDialog* open (DialogFixture& f, int width, int height, const juce::StringArray& captions,
                         const juce::String& title = "Title")
    {
        auto* dialog = new ConfirmDialog (width, height, title, captions, {}, {});
        dialog->provider = &f.services.getProvider();
        dialog->parent = f.layer.get();
        dialog->openWithCallback ({});
        return dialog;
    }

    using R = juce::Rectangle<int>;

TEST (DialogGeometry, PanelTitleContentAndButtons)
{
    struct Case
    {
        const char* name;
        int width, height;
        juce::StringArray captions;
        juce::Point<int> panel;
        R title, content, row;
        std::vector<R> buttons;
    };
    const Case cases[] {
        { "two buttons", 416, 164, { "OK", "Cancel" }, { 42, 85 }, { 25, 25, 366, 16 }, { 25, 58, 366, 41 },
          { 102, 113, 212, 26 }, { { 0, 0, 100, 26 }, { 106, 0, 100, 26 } } },
        { "one button", 416, 150, { "OK" }, { 42, 92 }, { 25, 25, 366, 16 }, { 25, 58, 366, 27 },
          { 155, 99, 106, 26 }, { { 0, 0, 100, 26 } } },
        // No captions still reserve the button strip; the empty row sits at
        // the content's horizontal centre.
        { "no buttons", 416, 164, {}, { 42, 85 }, { 25, 25, 366, 16 }, { 25, 58, 366, 41 }, { 208, 113, 0, 26 }, {} },
        // The content is shorter than the title space: it becomes 0 high.
        { "small", 200, 70, { "OK" }, { 150, 132 }, { 25, 25, 150, 16 }, { 25, 45, 150, 0 }, { 47, 32, 106, 26 },
          { { 0, 0, 100, 26 } } },
        // Smaller than its margins: nothing becomes negative.
        { "tiny", 40, 20, { "OK" }, { 230, 157 }, { 25, 25, -10, 16 }, { 25, 25, 0, 0 }, { -28, 12, 106, 26 },
          { { 0, 0, 100, 26 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DialogFixture f;
        auto* dialog = open (f, c.width, c.height, c.captions);
        ASSERT_EQ (f.getNumOpen(), 1);
        EXPECT_EQ (f.getOverlay (0)->getBounds(), R (0, 0, 500, 335));
        EXPECT_EQ (dialog->getPanel()->getBounds(), R (c.panel.x, c.panel.y, c.width, c.height));
        EXPECT_EQ (dialog->getTitleLabel()->getBounds(), c.title.withWidth (juce::jmax (0, c.title.getWidth())));
        EXPECT_EQ (dialog->getContent()->getBounds(), c.content);
        EXPECT_EQ (dialog->getButtonRow()->getBounds(), c.row);
        ASSERT_EQ (dialog->getButtons().size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ (dialog->getButtons()[i]->getBounds(), c.buttons[i]) << "button " << i;

        // A large negative resize keeps every size at 0 or more.
        dialog->resizeBy ({ -1000, -1000 });
        for (auto* component : { static_cast<juce::Component*> (dialog->getPanel()),
                                 static_cast<juce::Component*> (dialog->getContent()),
                                 static_cast<juce::Component*> (dialog->getButtonRow()) })
        {
            EXPECT_GE (component->getWidth(), 0);
            EXPECT_GE (component->getHeight(), 0);
        }
    }
}

// Wider or taller than the 500 x 335 layer: the panel is clamped to it,
// so no text runs off either side.
TEST (DialogGeometry, ADialogLargerThanItsLayerIsClampedToIt)
{
    struct Case
    {
        int width, height;
        R panel;
    };
    const Case cases[] { { 800, 400, R (0, 0, 500, 335) }, { 800, 164, R (0, 85, 500, 164) },
                         { 416, 400, R (42, 0, 416, 335) }, { 500, 335, R (0, 0, 500, 335) } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        DialogFixture f;
        auto* dialog = open (f, c.width, c.height, { "OK" });
        EXPECT_EQ (dialog->getPanel()->getBounds(), c.panel);
        EXPECT_EQ (dialog->getTitleLabel()->getWidth(), c.panel.getWidth() - 50);
    }
}

TEST (DialogGeometry, TheTitleShowsInCapitalsAndKeepsItsCase)
{
    DialogFixture f;
    auto* dialog = open (f, 416, 164, { "OK" }, "Visit our Website");
    EXPECT_EQ (dialog->getTitle(), "Visit our Website");
    EXPECT_EQ (dialog->getTitleLabel()->getText(), "VISIT OUR WEBSITE");
}

// Resizing keeps the panel centred and the buttons under the content at the
// same distance from the panel's bottom.
TEST (DialogGeometry, ResizeKeepsPanelCentredAndButtonsAtTheBottom)
{
    DialogFixture f;
    auto* dialog = open (f, 416, 164, { "OK", "Cancel" });
    dialog->resizeBy ({ 20, 40 });
    EXPECT_EQ (dialog->getPanel()->getBounds(), R (32, 65, 436, 204));
    EXPECT_EQ (dialog->getContent()->getBounds(), R (25, 58, 386, 81));
    EXPECT_EQ (dialog->getButtonRow()->getBounds(), R (112, 153, 232, 26));
    EXPECT_EQ (dialog->getPanel()->getHeight() - dialog->getButtonRow()->getBottom(), 25);
}

// The dimming box takes every click meant for the editor beneath; the
// panel's margin belongs to it as well.
TEST (DialogGeometry, ClicksOutsideTheButtonsLandOnTheDimmingBox)
{
    DialogFixture f;
    auto* dialog = open (f, 416, 164, { "OK", "Cancel" });
    auto* overlay = f.getOverlay (0);
    const juce::Point<int> outsidePanel (5, 5), panelMargin (42 + 5, 85 + 5), insideContent (42 + 30, 85 + 70);
    for (const auto& p : { outsidePanel, panelMargin, insideContent })
        EXPECT_EQ (f.root.getComponentAt (p), overlay) << p.toString();

    // A button takes its own clicks.
    const auto buttonCentre = dialog->getButtons()[0]->getScreenBounds().getCentre() - f.root.getScreenPosition();
    EXPECT_EQ (f.root.getComponentAt (buttonCentre), dialog->getButtons()[0]);
}
} // namespace
} // namespace lullspan::test::DialogGeometryTest
