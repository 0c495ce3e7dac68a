#pragma once

#include "ui/services/UiFactory.h"

namespace lullspan
{
// The product's editor hooks ("UiFactory", editor domain): the menus' colours,
// fonts, marks and icons.
class ProductUiFactory : public UiFactory
{
public:
    using UiFactory::UiFactory;
    ~ProductUiFactory() override;

    // Sets the look-and-feel's colours and settings; once per editor, before
    // the main view is built. Needs the editor's "UiCache" for the icons.
    void setupLookAndFeel() override;
};
} // namespace lullspan
