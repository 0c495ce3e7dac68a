#pragma once

#include "core/services/Service.h"
#include "screens/main/MainScreenSetup.h"

namespace lullspan
{
// Hands the product's main-screen set-up to the screen and its main-menu
// button ("MainScreenSetupProvider", editor domain). The record never
// changes after construction.
class MainScreenSetupProvider : public Service
{
public:
    explicit MainScreenSetupProvider (MainScreenSetup record) : setup (std::move (record)) {}

    const MainScreenSetup& getSetup() const noexcept { return setup; }

private:
    const MainScreenSetup setup;
};
} // namespace lullspan
