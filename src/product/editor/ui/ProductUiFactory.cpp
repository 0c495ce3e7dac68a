#include "product/editor/ui/ProductUiFactory.h"

#include "product/editor/resources/ProductImages.h"
#include "screens/fonts/FontTable.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/svg/UiCache.h"

namespace lullspan
{
namespace
{
    constexpr juce::uint32 accent = 0xff7fcb4b;

    BwLookAndFeel::MenuTextStyle textStyle (std::uint32_t fontIndex, int styleFlags, juce::BorderSize<int> margins)
    {
        return { makeFontBySizeIndex (fontIndex, styleFlags), margins, juce::Justification::centredLeft };
    }
} // namespace

ProductUiFactory::~ProductUiFactory() = default;

void ProductUiFactory::setupLookAndFeel()
{
    if (lookAndFeel == nullptr)
        return;
    auto& lf = *lookAndFeel;

    const std::pair<int, juce::uint32> colours[] {
        { 100, 0xff575759 }, // outline and column lines
        { 101, 0xff333335 }, // separators
        { 102, 0xf2121214 }, // background
        { 104, 0xe6ffffff }, // tab header text
        { 105, 0xff29292c }, // tab header that is not the current tab
        { 106, 0xff333335 }, // the current tab's header
        { 107, 0xffffffff }, // enabled, ticked item text
        { 108, 0x4cffffff }, // disabled item text
        { 109, 0x4cffffff }, // disabled, ticked item text
        { juce::PopupMenu::textColourId, 0xb2ffffff },
        { juce::PopupMenu::headerTextColourId, accent },
        { juce::PopupMenu::highlightedBackgroundColourId, accent },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
    };
    for (const auto& [id, colour] : colours)
        lf.setColour (id, juce::Colour (colour));

    auto& cache = *getServiceProvider().getService<UiCache> (ServiceDomain::Editor);
    auto load = [&cache] (const EmbeddedResource& image, juce::uint32 colour)
    { return std::shared_ptr<Svg> (cache.loadSvg (image, juce::Colour (colour))); };

    BwLookAndFeel::Settings settings;
    settings.columnHighlighterId = "ColumnHighligther";
    settings.menuCloseListenerId = "menuCloseListenerId";
    settings.boxedHeaderMark = "[]";
    settings.spacerMark = "##";
    settings.textColourMark = "#=";
    settings.iconWidthMark = "#{";
    settings.minWidthMark = "#<";
    settings.heightMark = "#(";
    settings.highlightColourMark = "#%";
    settings.separatorHeight = 3;
    settings.topSpacerHeight = 7;
    settings.bottomSpacerHeight = 7;
    // The tick of a ticked item without an icon, and the mark of an item with
    // a submenu: normal, then on the highlighted item.
    settings.tickIcons = { load (ProductImages::menuTick(), accent), load (ProductImages::menuTick(), 0x80000000) };
    settings.tickMargins = { 0, 0, 0, 0 };
    settings.caretIcons = { load (ProductImages::subMenuCaret(), 0xb2ffffff),
                            load (ProductImages::subMenuCaret(), 0xff000000) };
    settings.caretMargins = { 0, 0, 0, -4 };
    settings.boxedHeaderStyle = textStyle (2, juce::Font::bold, { 12, 20, 12, 20 });
    settings.headerStyle = textStyle (7, juce::Font::bold, { 13, 20, 2, 20 });
    settings.itemStyle = textStyle (2, juce::Font::plain, { 1, 20, 3, 20 });
    settings.highlightMargins = { 0, 2, 1, 1 };
    settings.boxMargins = { 3, 3, 3, 2 };
    lf.setSettings (std::move (settings));
}
} // namespace lullspan
