#pragma once

#include "ui/menu/BwLookAndFeel.h"
#include "ui/support/EditorTestServices.h"
#include "ui/svg/UiCache.h"

#include <memory>

namespace lullspan::test
{
// The editor services menus use: the test fixture's, plus the look-and-feel
// and the SVG cache, and two small test images (a 16 x 16 grey square and a
// 10 x 12 one, one colour each).
struct MenuTestServices : EditorTestServices
{
    MenuTestServices()
    {
        cache = &getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
        lookAndFeel = &getProvider().addService (ServiceDomain::Editor,
                                                 std::make_unique<BwLookAndFeel> (getProvider()));
    }

    static const EmbeddedResource& square()
    {
        static const char* const text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
                                        "viewBox=\"0 0 16 16\"><rect width=\"16\" height=\"16\" fill=\"#808080\"/></svg>";
        static const EmbeddedResource record { "square.svg", text, (int) std::strlen (text) };
        return record;
    }

    static const EmbeddedResource& smallSquare()
    {
        static const char* const text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"12\" "
                                        "viewBox=\"0 0 10 12\"><rect width=\"10\" height=\"12\" fill=\"#808080\"/></svg>";
        static const EmbeddedResource record { "small.svg", text, (int) std::strlen (text) };
        return record;
    }

    UiCache* cache = nullptr;
    BwLookAndFeel* lookAndFeel = nullptr;
};
} // namespace lullspan::test
