/*
 * Stores the three pointers unchanged; the base setupLookAndFeel does nothing, so any
 * look-and-feel set-up comes from a derived product.
 */
#include "ui/services/UiFactory.h"

namespace lullspan
{
UiFactory::UiFactory (const ServiceProvider& serviceProvider, ProductFactoryBase* factory, BwLookAndFeel* laf,
                      Dialogs* dialogsService)
    : ServiceProviderCarrier (serviceProvider), productFactory (factory), lookAndFeel (laf), dialogs (dialogsService)
{
}

UiFactory::~UiFactory() = default;

void UiFactory::setupLookAndFeel()
{
}
} // namespace lullspan
