/*
 * Fills the editor domain for a new editor. It re-registers chosen message-domain services under
 * the same names, then adds the framework's UI services and finally the product's own.
 * Registration order matters because later services take earlier ones in their constructors.
 * makeMainScreenSetup supplies the fixed main-screen layout that the setup provider hands out.
 */
#include "product/editor/domain/EditorDomain.h"

#include "core/product/ProductFactoryBase.h"
#include "core/services/ServiceProvider.h"
#include "core/tasks/TaskQueue.h"
#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "product/editor/ui/ProductUiFactory.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/main/MainScreenSetupProvider.h"
#include "texts/Texts.h"
#include "ui/images/BufferedImageHandler.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/mouse/BwMouse.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/StateControls.h"
#include "ui/services/TimerSlaves.h"
#include "ui/services/UiModifierState.h"
#include "ui/style/StylesCache.h"
#include "ui/svg/UiCache.h"

namespace lullspan::EditorDomain
{
namespace
{
constexpr auto editor = ServiceDomain::Editor;
constexpr auto message = ServiceDomain::Message;
} // namespace

void init (const ServiceProvider& services)
{
    // Each service is registered by reference, so editor-side lookups reach the very objects the
    // message domain owns.
    for (const char* name : { "PluginStateBase", "DirectEventFactory", "EventFactory", "AbstractEventDispatcher",
                              "StateModelTreeTargetProvider", "Notifications" })
        services.addServiceRef (editor, *services.getService<Service> (message, name), name);

    // Registered first because OpenGlHandler is built with a reference to it.
    auto& bufferedImages = services.addService (editor, std::make_unique<BufferedImageHandler>(), "BufferedImageHandler");
    services.addService (editor, std::make_unique<OpenGlHandler> (bufferedImages), "OpenGlHandler");
    services.addService (editor, std::make_unique<UiModifierState> (*services.getService<TaskQueue> (message, "TaskQueue")),
                         "UiModifierState");
    services.addService (editor, std::make_unique<StateControls> (services), "StateControls");
    services.addService (editor, std::make_unique<Dialogs> (services), "Dialogs");
    services.addService (editor, std::make_unique<MainMenuBuilder>(), "MainMenuBuilder");
    services.addService (editor, std::make_unique<BwLookAndFeel> (services), "BwLookAndFeel");
    services.addService (editor, std::make_unique<BwMouse>(), "BwMouse");
    services.addService (editor, std::make_unique<UiCache>(), "UiCache");
    services.addService (editor, std::make_unique<TimerSlaves> (services), "TimerSlaves");
    services.addService (editor, std::make_unique<StylesCache> (services), "StylesCache");
    // The product's services come last, since the UI factory looks up BwLookAndFeel and Dialogs
    // registered above.
    addEditorServices (services);
}

void addEditorServices (const ServiceProvider& services)
{
    services.addService<StylesBase> (editor, std::make_unique<ProductStyles>(), "StylesBase");
    // Built before the setup provider is registered but added after it, so the factory is not yet
    // in the domain while the provider is created.
    auto uiFactory = std::make_unique<ProductUiFactory> (
        services, services.getService<ProductFactoryBase> (ServiceDomain::Shared, "ProductFactoryBase"),
        services.getService<BwLookAndFeel> (editor, "BwLookAndFeel"), services.getService<Dialogs> (editor, "Dialogs"));
    services.addService (editor, std::make_unique<MainScreenSetupProvider> (makeMainScreenSetup()),
                         "MainScreenSetupProvider");
    services.addService<UiFactory> (editor, std::move (uiFactory), "UiFactory");
}

MainScreenSetup makeMainScreenSetup()
{
    MainScreenSetup setup;
    setup.mainMenuButtonPosition = { 448, 7 };
    setup.mainMenuButtonDecoratorMode = 1;
    setup.controlsOnOverlay = false;
    setup.helpButtonMode = 0;
    setup.helpButtonPosition = { 472, 7 };
    setup.helpButtonDecoratorMode = 1;
    setup.helpButtonActionMode = 1;
    setup.updateBadgePositionMode = 1;
    setup.updateBadgePosition = { 0, 0 };
    setup.tipViewMode = 2;
    setup.tipViewBounds = { 0, 0, 0, 0 };
    setup.productLinkMode = 0;
    setup.productLinkImage = &ProductImages::productName();
    setup.productLinkPlacement = 0;
    setup.productLinkPosition = { 170, 15 };
    // Read from Texts when the domain is filled, so the title follows whichever texts are loaded
    // at that moment.
    setup.productLinkTitle = Texts::instance().dialogVisitWebsiteTitleLullspan.getText();
    setup.productLinkUrl = juce::URL (productUrl);
    setup.makerLinkImageMode = 0;
    setup.makerLinkImage = &ProductImages::logoMouseOver();
    setup.makerLinkDecoratorMode = 1;
    setup.makerLinkPlacement = 0;
    setup.makerLinkPosition = { 0, 0 };
    return setup;
}
} // namespace lullspan::EditorDomain
