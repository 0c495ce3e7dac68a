#pragma once

#include "screens/main/MainScreenSetup.h"

namespace lullspan
{
class ServiceProvider;

// The editor domain's set-up, made afresh for every editor and closed by
// its destructor.
namespace EditorDomain
{
// The message domain's services the editor uses, by reference, then the
// UI framework's services, the dialogs and the product's own editor
// services, in this order.
void init (const ServiceProvider& services);

// The product's editor services: its style table, the main screen's
// set-up and its UI factory.
void addEditorServices (const ServiceProvider& services);

// This product's main-screen set-up.
MainScreenSetup makeMainScreenSetup();

// The product's web page, opened by the product link.
inline constexpr const char* productUrl = "https://www.brackwater.de/lullspan";
} // namespace EditorDomain
} // namespace lullspan
