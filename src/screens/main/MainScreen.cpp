/*
 * Builds the editor's root screen and stacks layers on the editor's component: the screen itself,
 * an always-on-top popup-close absorber with empty bounds, and an always-on-top dialog layer that
 * the dialogs service draws into. The header controls go on an optional overlay or on the screen,
 * each picked by modes in the product's set-up record. The help screen and help button come later,
 * through showSplash. Services are looked up once in the constructor and kept in the public
 * pointers that menu sections read.
 */
#include "screens/main/MainScreen.h"

#include "core/events/EventFactory.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "core/product/ProductFactoryBase.h"
#include "online/ProductInformationProvider.h"
#include "online/UpdateCheck.h"
#include "online/WebThread.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/dialogs/MultiMessageDialog.h"
#include "screens/images/Splash.h"
#include "screens/main/EditorFrame.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreenSetupProvider.h"
#include "screens/main/ScreenImages.h"
#include "screens/main/StateImages.h"
#include "texts/Format.h"
#include "texts/Texts.h"
#include "ui/components/Placement.h"
#include "ui/controls/ClickControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/GradientElement.h"
#include "ui/elements/SvgElement.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/menu/PopupCloseClickAbsorber.h"
#include "ui/names/ElementNames.h"
#include "ui/style/BaseStyles.h"
#include "ui/text/EscapeMarkup.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipView.h"

namespace lullspan
{
namespace
{
// The largest text-error dialog; showTextErrors shrinks either side to the dialog layer's size.
constexpr int textErrorsWidth = 800;
constexpr int textErrorsHeight = 400;
} // namespace

MainScreen::MainScreen (EditorFrame& editorToUse)
    : ImagePanel (editorToUse.getEditorServices()),
      editor (&editorToUse),
      // Copied, not assigned: assigning JUCE's empty URL copies its empty
      // post data from a null pointer.
      setup (editorToUse.getEditorServices()
                 .getService<MainScreenSetupProvider> (ServiceDomain::Editor, "MainScreenSetupProvider")
                 ->getSetup())
{
    // Looked up before any control is built, since the main menu and the link actions read these
    // pointers.
    const auto& services = getServiceProvider();
    updateCheck = services.getService<UpdateCheck> (ServiceDomain::Shared, "UpdateCheck");
    productFactory = services.getService<ProductFactoryBase> (ServiceDomain::Shared, "ProductFactoryBase");
    preferences = services.getService<Preferences> (ServiceDomain::Shared, "Preferences");
    eventFactory = services.getService<EventFactory> (ServiceDomain::Editor, "EventFactory");
    dialogs = services.getService<Dialogs> (ServiceDomain::Editor, "Dialogs");
    mainMenuBuilder = services.getService<MainMenuBuilder> (ServiceDomain::Editor, "MainMenuBuilder");

    const auto size = editor->getDefaultSize();
    setSize (size.x, size.y);
    services.addServiceRef<Service> (ServiceDomain::Editor, *this, "MainScreen");

    auto& editorComponent = editor->getEditorComponent();
    setVisible (true);
    editorComponent.addChildComponent (this);

    // Empty bounds mean the absorber takes no clicks until it is given bounds; it is registered so
    // popup code can find it.
    auto* closeAbsorber = new PopupCloseClickAbsorber (services);
    absorber = closeAbsorber;
    closeAbsorber->setAlwaysOnTop (true);
    closeAbsorber->setBounds (0, 0, 0, 0);
    editorComponent.addChildComponent (closeAbsorber);
    services.addServiceRef<PopupCloseClickAbsorber> (ServiceDomain::Editor, *closeAbsorber, "PopupCloseClickAbsorber");

    // setInterceptsMouseClicks (false, true) refuses clicks on the layer itself but passes them to
    // its children, so only an open dialog catches clicks.
    dialogLayer = new BwComponent (services);
    dialogLayer->setInterceptsMouseClicks (false, true);
    dialogLayer->setSize (size.x, size.y);
    dialogLayer->setVisible (true);
    editorComponent.addChildComponent (dialogLayer);
    dialogLayer->setAlwaysOnTop (true);

    // The dialogs must be bound to the layer before showTextErrors prepares its dialog through
    // them; the layer is then raised above the siblings added so far.
    dialogs->initialize (*dialogLayer);
    showTextErrors();
    dialogLayer->toFront (false);

    // The overlay must exist before any control is made, because controlParent picks it whenever
    // it is set.
    if (setup.controlsOnOverlay)
    {
        controlOverlay = new BwComponent (services);
        controlOverlay->setInterceptsMouseClicks (false, true);
        controlOverlay->addTo (editorComponent, Bounds (0, 0, getWidth(), getHeight()));
    }
    mainMenu = std::make_unique<MainMenu> (services, controlParent());
    // Mode 0 adds the built-in strip or link; any other value leaves it out.
    if (setup.tipViewMode == 0)
        addTipView();
    if (setup.productLinkMode == 0)
        addProductLink();
    if (setup.hasMakerLink())
        addMakerLink();
}

MainScreen::~MainScreen()
{
    mainMenu.reset();
}

juce::Component& MainScreen::controlParent()
{
    return controlOverlay != nullptr ? static_cast<juce::Component&> (*controlOverlay) : *this;
}

void MainScreen::setImage (const EmbeddedResource& resource, bool isHighResolution)
{
    ImagePanel::setImage (resource, isHighResolution);
    setOpaque (true);
}

// Empty outside debug mode, or when verify succeeds with no errors. A failed verify with no errors
// still gives a report: for a texts file at path P, the rows are "Text source: P" and "Unknown
// error."; embedded texts name "BinaryData" as the source.
juce::StringArray MainScreen::textErrorRows (const juce::String& textsFilePath)
{
    auto& texts = Texts::instance();
    if (! texts.isDebugMode())
        return {};
    if (texts.verify() && texts.getErrors().isEmpty())
        return {};
    auto rows = texts.getErrors();
    if (rows.isEmpty())
        rows.add ("Unknown error.");
    const auto source = texts.getSource().kind == TextSource::File ? textsFilePath : juce::String ("BinaryData");
    rows.insert (0, format ("Text source: {0}", source));
    return rows;
}

void MainScreen::showTextErrors()
{
    // The stored path is read under the application's id, but it only shows in the report when the
    // texts came from a file.
    const auto rows = textErrorRows (Preferences::readString (preferences->getApplicationId(), PreferenceKeys::textsFilePath));
    if (rows.isEmpty())
        return;
    // The rows are shown as text markup: a path or message holding brackets
    // or bars must not turn into links or cut the row short.
    juce::StringArray shown;
    for (const auto& row : rows)
        shown.add (escapeMarkup (row));
    // Never larger than the layer it is centred in.
    const int width = juce::jmin (textErrorsWidth, dialogLayer->getWidth());
    // A 600 by 500 layer gives a 600 by 400 dialog.
    const int height = juce::jmin (textErrorsHeight, dialogLayer->getHeight());
    // Button 0 is "OK" and button 1 "Copy errors"; the callback gets that index.
    auto* dialog = new MultiMessageDialog (width, height, "Text Errors", juce::StringArray ("OK", "Copy errors"), shown);
    dialog->provider = &getServiceProvider();
    dialog->parent = dialogLayer;
    dialogs->prepare (*dialog);
    // The callback captures the unescaped rows, so the clipboard gets plain text with a blank line
    // between rows.
    dialog->openWithCallback (
        [rows] (const int& index)
        {
            if (index == 1)
                juce::SystemClipboard::copyTextToClipboard (rows.joinIntoString ("\n\n"));
        });
}

// Four elements: background, text, and a gradient at each side, running right on the left and left
// on the right.
void MainScreen::addTipView()
{
    const auto& services = getServiceProvider();
    auto* tipView = new TipView (services, StyleWrapper (&BaseStyles::tipViewStyle));
    tipView->addElement (ElementId (TipViewLayoutElementNames::BACK_ELEMENT),
                         new BackgroundElement (services, StyleWrapper (&BaseStyles::plainBackgroundStyle)));
    auto* text = new TextElement (services, StyleWrapper (&BaseStyles::bodyTextStyle));
    text->setKindStyle ("e", StyleWrapper (&BaseStyles::bodyTextKinds));
    tipView->addElement (ElementId (TipViewLayoutElementNames::TEXT_ELEMENT), text);
    tipView->addElement (ElementId (TipViewLayoutElementNames::LEFT_GRADIENT_ELEMENT),
                         new GradientElement (services, GradientElement::toRight(), StyleWrapper (&BaseStyles::gradientStyle)));
    tipView->addElement (ElementId (TipViewLayoutElementNames::RIGHT_GRADIENT_ELEMENT),
                         new GradientElement (services, GradientElement::toLeft(), StyleWrapper (&BaseStyles::gradientStyle)));
    const auto& b = setup.tipViewBounds;
    tipView->addTo (controlParent(), Bounds (b.getX(), b.getY(), b.getWidth(), b.getHeight()));
}

// With no ProductInformationProvider the link comes back as given; otherwise the parameters go
// onto a copy, so the caller's URL is unchanged.
juce::URL MainScreen::withWebLinkParameters (const ServiceProvider& services, const juce::URL& url)
{
    auto* information = services.findService<ProductInformationProvider> (ServiceDomain::Shared,
                                                                          "ProductInformationProvider");
    if (information == nullptr)
        return url;
    return WebThread::addParametersToUrl (juce::URL (url), information->getWebLinkParameters(), {}, {});
}

void MainScreen::addProductLink()
{
    const auto& services = getServiceProvider();
    // With no image, the link has no front element and carries only its tip and click.
    productLink = new ClickControl (services, ValueAdapterCarrier {});
    if (setup.productLinkImage != nullptr)
        productLink->addElement (ElementId (ControlElementNames::FRONT),
                                 new SvgElement (services, sameImageInEveryState (SvgReference (*setup.productLinkImage)),
                                                 StyleWrapper (&BaseStyles::logoStyle)));
    productLink->setTipText (setup.productLinkTitle + ".");
    // The URL with parameters is rebuilt at each click.
    productLink->setOnClick (
        [this]
        {
            // The browser opens only after the user agrees, through the
            // dialogs' link opener.
            dialogs->confirmOpenWebsite (setup.productLinkTitle, withWebLinkParameters (getServiceProvider(), setup.productLinkUrl));
        });
    // Placement 1 pins the link to the bottom-left corner. With a default height of 500 and a
    // preferred height of 20, its top-left is (0, 480). With no preferred size the height counts
    // as 0, giving y 500.
    if (setup.productLinkPlacement == 1)
    {
        const int h = productLink->getPreferredSize().value_or (juce::Point<int>()).y;
        productLink->addTo (controlParent(), TopLeft (0, editor->getDefaultSize().y - h));
    }
    else
    {
        productLink->addTo (controlParent(), TopLeft (setup.productLinkPosition.x, setup.productLinkPosition.y));
    }
}

// The title is both the tip and the confirmation dialog's title; the click action keeps its own
// copy.
void MainScreen::addMakerLink()
{
    const auto& services = getServiceProvider();
    makerLink = new ClickControl (services, ValueAdapterCarrier {});
    const auto title = Texts::instance().dialogVisitWebsiteTitleBrackwater.getText();
    makerLink->setTipText (title + ".");
    makerLink->setOnClick ([this, title]
                           { dialogs->confirmOpenWebsite (title, withWebLinkParameters (getServiceProvider(), juce::URL (makerUrl))); });
    // Mode 1 shows the set-up's image in grey icon style, if there is one; any other mode hands
    // the control to the set-up's decorator.
    if (setup.makerLinkDecoratorMode == 1)
    {
        if (setup.makerLinkImage != nullptr)
            makerLink->addElement (ElementId (ControlElementNames::FRONT),
                                   new SvgElement (services, sameImageInEveryState (SvgReference (*setup.makerLinkImage)),
                                                   StyleWrapper (&BaseStyles::greyIconStyle)));
    }
    else
    {
        setup.makerLinkDecorator (*makerLink);
    }
    // Placement 1 puts the link's bottom-right corner on the editor's: an 800 by 500 editor and a
    // 40 by 20 link give (760, 480).
    if (setup.makerLinkPlacement == 1)
    {
        const auto size = makerLink->getPreferredSize().value_or (juce::Point<int>());
        const auto editorSize = editor->getDefaultSize();
        makerLink->addTo (controlParent(), TopLeft (editorSize.x - size.x, editorSize.y - size.y));
    }
    else
    {
        makerLink->addTo (controlParent(), TopLeft (setup.makerLinkPosition.x, setup.makerLinkPosition.y));
    }
}

// The splash is added without changing its visibility, on top but behind the dialog layer, so
// dialogs still show over it. Each call makes another splash, and in mode 0 another help button.
void MainScreen::showSplash (const EmbeddedResource& helpImage)
{
    auto& editorComponent = editor->getEditorComponent();
    auto* help = new Splash (getServiceProvider());
    help->setImage (helpImage, true);
    editorComponent.addChildComponent (help);
    help->setAlwaysOnTop (true);
    help->toBehind (dialogLayer);
    splash = help;
    addHelpButtons();
}

void MainScreen::addHelpButtons()
{
    // Any mode but 0 means no help button.
    if (setup.helpButtonMode != 0)
        return;
    const auto& services = getServiceProvider();
    helpButton = new ClickControl (services, ValueAdapterCarrier {});
    // Action mode 1 toggles the help screen; otherwise the set-up's action is copied now and must
    // be set.
    if (setup.helpButtonActionMode == 1)
        helpButton->setOnClick ([this]
                                { toggleSplash(); });
    else
        helpButton->setOnClick ([action = setup.helpButtonAction]
                                { action(); });
    // The click fires on press, not on release.
    helpButton->clickOnMouseDown = true;
    helpButton->setTipText (Texts::instance().helpButton.getText());
    if (setup.helpButtonDecoratorMode == 1)
    {
        helpButton->addElement (ElementId (ControlElementNames::BACK),
                                new BackgroundElement (services, StyleWrapper (&BaseStyles::buttonBackgroundStyle)));
        const SvgReference icon (ScreenImages::helpButton(), IndexedColourSpace::EMPTY());
        helpButton->addElement (ElementId (ControlElementNames::FRONT),
                                new SvgElement (services, sameImageInEveryState (icon), StyleWrapper (&BaseStyles::iconButtonStyle)));
    }
    else
    {
        setup.helpButtonDecorator (*helpButton);
    }
    helpButton->addTo (controlParent(), TopLeft (setup.helpButtonPosition.x, setup.helpButtonPosition.y));
}

// Until showSplash runs there is no help screen, and this does nothing.
void MainScreen::toggleSplash()
{
    if (splash != nullptr)
        splash->setVisible (! splash->isVisible());
}
} // namespace lullspan
