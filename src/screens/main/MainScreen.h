#pragma once

#include "core/services/Service.h"
#include "screens/images/ImagePanel.h"
#include "screens/main/MainScreenSetup.h"

#include <memory>

namespace lullspan
{
class ClickControl;
class Dialogs;
class EditorFrame;
class EventFactory;
class MainMenu;
class MainMenuBuilder;
class Preferences;
class ProductFactoryBase;
class Splash;
class UpdateCheck;

// The editor's root screen: the background image with the header's
// controls (main-menu button, product and maker links, help button, tip
// strip), and above it, as children of the editor, the popup-close absorber,
// the help screen and the dialog layer, on which every dialog appears.
// Registered by reference as "MainScreen" in the editor domain.
class MainScreen : public ImagePanel, public Service
{
public:
    // The maker's home page, opened by the maker link after confirmation.
    static constexpr const char* makerUrl = "https://www.brackwater.de";

    explicit MainScreen (EditorFrame& editor);
    ~MainScreen() override;

    // Shows the image and makes the screen opaque.
    void setImage (const EmbeddedResource& resource, bool isHighResolution) override;

    // Creates the help screen from the image, then the help button.
    virtual void showSplash (const EmbeddedResource& helpImage);
    virtual void addHelpButtons();
    // Shows the help screen when hidden, hides it when shown.
    virtual void toggleSplash();

    // The rows of the texts' error report, the text source first; empty when
    // the texts are fine or not in debug mode.
    static juce::StringArray textErrorRows (const juce::String& textsFilePath);

    // The link with the product's web-link parameters ("product", "version",
    // "system") added, as the links open it.
    static juce::URL withWebLinkParameters (const ServiceProvider& services, const juce::URL& url);

    Splash* getSplash() const noexcept { return splash; }
    juce::Component* getDialogLayer() const noexcept { return dialogLayer; }
    juce::Component* getControlOverlay() const noexcept { return controlOverlay; }
    juce::Component* getAbsorber() const noexcept { return absorber; }
    ClickControl* getProductLink() const noexcept { return productLink; }
    ClickControl* getMakerLink() const noexcept { return makerLink; }
    ClickControl* getHelpButton() const noexcept { return helpButton; }
    MainMenu* getMainMenu() const noexcept { return mainMenu.get(); }
    EditorFrame& getEditor() const noexcept { return *editor; }
    const MainScreenSetup& getSetup() const noexcept { return setup; }

    // Read by the menu's sections and the preset commands.
    UpdateCheck* updateCheck = nullptr;
    ProductFactoryBase* productFactory = nullptr;
    Preferences* preferences = nullptr;
    EventFactory* eventFactory = nullptr;
    Dialogs* dialogs = nullptr;
    MainMenuBuilder* mainMenuBuilder = nullptr;

private:
    juce::Component& controlParent();
    void showTextErrors();
    void addTipView();
    void addProductLink();
    void addMakerLink();

    Splash* splash = nullptr;
    BwComponent* controlOverlay = nullptr;
    BwComponent* dialogLayer = nullptr;
    juce::Component* absorber = nullptr;
    ClickControl* productLink = nullptr;
    ClickControl* makerLink = nullptr;
    ClickControl* helpButton = nullptr;
    EditorFrame* editor;
    MainScreenSetup setup;
    std::unique_ptr<MainMenu> mainMenu;
};
} // namespace lullspan
