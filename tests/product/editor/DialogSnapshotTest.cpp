#include <gtest/gtest.h>

#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/images/ImagePanel.h"
#include "texts/Texts.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/svg/UiCache.h"

namespace lullspan::test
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
            layer->setBounds (background->getLocalBounds());
            background->addAndMakeVisible (layer);
            dialogs->initialize (*layer);

            auto& texts = Texts::instance();
            if (! texts.isLoaded())
                texts.setSource ({ TextSource::BuiltIn, {} }, false);
        }

        ~Editor() { background.reset(); }

        void save (const juce::String& name)
        {
            for (const float scale : { 1.0f, 2.0f })
                saveSnapshot (*background, scale, "dialog_" + name, "editor");
        }

        // The panel's fill and the dimming over the background, probed.
        void expectPanelAndDimming()
        {
            ASSERT_EQ (layer->getNumChildComponents(), 1);
            auto* overlay = layer->getChildComponent (0);
            auto* panel = overlay->getChildComponent (0);
            const auto image = background->createComponentSnapshot (background->getLocalBounds(), true, 1.0f);
            EXPECT_EQ (image.getPixelAt (panel->getX() + 10, panel->getBottom() - 5), juce::Colour (0xff19191c));
            const auto dimmed = image.getPixelAt (2, 2);
            EXPECT_LT (dimmed.getBrightness(), 0.05f);
        }

        EditorTestServices services { EditorTestServices::Options { false, true } };
        Dialogs* dialogs = nullptr;
        std::unique_ptr<ImagePanel> background;
        BwComponent* layer = nullptr;
    };
} // namespace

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
        e.dialogs->handleEvent (StringEvent (EventId::Error, "Preset failed to load\n"
                                                             "Errors:\n- The file's header is damaged.\n\n"
                                                             "Warnings:\n- 'Mix' was out of range and was set to 100%."));
        e.expectPanelAndDimming();
        e.save ("error");
    }
    {
        Editor e;
        juce::StringArray rows;
        for (int i = 1; i <= 20; ++i)
            rows.add ("Problem number " + juce::String (i) + " with a text long enough to wrap onto a second line.");
        e.dialogs->handleEvent (StringEvent (EventId::Error, "Many problems\n" + rows.joinIntoString ("\n\n")));
        e.save ("error_scrolling");
    }
}
} // namespace lullspan::test
