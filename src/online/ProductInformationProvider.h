#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProvider.h"
#include "online/WebParameters.h"

#include <mutex>

namespace lullspan
{
// Shared-domain service "ProductInformationProvider": what web requests and
// web links say about the product and where it runs. Each map is built on
// first use and then kept unchanged for the life of the instance.
class ProductInformationProvider : public Service
{
public:
    ProductInformationProvider() = default;

    // "architecture", "buildhash" (first ten characters of the build hash),
    // "host", "hostfile", "product", "system", "version", "wrapper". Read by
    // the web requests on the worker thread.
    const WebParameters& getProductInformation();

    // "product", "system", "version": the query parameters of the product's
    // web links. Read on the message thread.
    const WebParameters& getWebLinkParameters();

protected:
    // The facts the maps are built from; a subclass may describe another
    // environment.
    virtual WebParameters describeProduct() const;
    virtual WebParameters describeWebLink() const;

private:
    std::once_flag productInformationOnce, webLinkOnce;
    WebParameters productInformation, webLinkParameters;
};

// Registers a provider, owned, in the shared domain unless one is registered
// already; returns the registered one. Called by the product's shared-service
// set-up before any web request or web link is made.
ProductInformationProvider& registerProductInformationProvider (const ServiceProvider& provider);
} // namespace lullspan
