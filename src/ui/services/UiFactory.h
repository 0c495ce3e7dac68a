#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

namespace lullspan
{
class BwLookAndFeel;
class Dialogs;
class ProductFactoryBase;

// The product's hooks into the editor's set-up ("UiFactory", editor domain).
// The product derives from it; the pointers are looked up by the product when
// it creates its factory and are not owned.
class UiFactory : public ServiceProviderCarrier, public Service
{
public:
    UiFactory (const ServiceProvider& provider, ProductFactoryBase* productFactory, BwLookAndFeel* lookAndFeel,
               Dialogs* dialogs);
    ~UiFactory() override;

    // Fills the look-and-feel's colours and settings; nothing here.
    virtual void setupLookAndFeel();

    ProductFactoryBase* getProductFactory() const noexcept { return productFactory; }
    BwLookAndFeel* getLookAndFeel() const noexcept { return lookAndFeel; }
    Dialogs* getDialogs() const noexcept { return dialogs; }

protected:
    ProductFactoryBase* productFactory;
    BwLookAndFeel* lookAndFeel;
    Dialogs* dialogs;
};
} // namespace lullspan
