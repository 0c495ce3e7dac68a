#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "LullspanBinary.h"

// The product's SVG images as the module embeds them, with what each must be,
// and a small palette recolouring that mirrors how the editor shows them, so
// the snapshots look like the screen.
namespace lullspan::test
{
struct ExpectedSvg
{
    const char* name;
    int width;
    int height;
    std::set<int> slots; // eight-colour images: the slots their visible parts use
    bool opaque;
};

inline const std::vector<ExpectedSvg>& productSvgs()
{
    static const std::vector<ExpectedSvg> svgs {
        { "background.svg", 500, 335, {}, true },
        { "splash.svg", 500, 335, {}, true },
        { "power_circles.1.svg", 138, 102, {}, false },
        { "power_button.8a.svg", 138, 102, { 1, 2, 3 }, false },
        { "knob_shadow.1a.svg", 120, 84, {}, false },
        { "knob_backgroung.svg", 100, 64, {}, false },
        { "button_back.8.svg", 50, 35, { 0, 1 }, false },
        { "slider_button.8a.svg", 18, 18, { 0, 1, 7 }, false },
        { "slider_button_hover.8a.svg", 18, 18, { 0, 1, 7 }, false },
        { "slider_button_active.8a.svg", 18, 18, { 0, 1, 7 }, false },
        { "product_name.1a.svg", 160, 16, {}, false },
        { "logo_mouse_over.1a.svg", 140, 34, {}, false },
        { "button_main_menu.svg", 24, 20, {}, false },
        { "help.svg", 24, 20, {}, false },
        { "main_menu_update_marker.svg", 6, 6, {}, false },
        { "menu_tick.svg", 12, 12, {}, false },
        { "sub_menu_caret.svg", 6, 10, {}, false },
        { "load_file.1a.svg", 16, 16, {}, false },
        { "button_solo.1.svg", 14, 14, {}, false },
    };
    return svgs;
}

inline juce::String svgText (const char* name)
{
    for (int i = 0; i < LullspanBinary::namedResourceListSize; ++i)
    {
        if (juce::String (LullspanBinary::originalFilenames[i]) == name)
        {
            int size = 0;
            const auto* data = LullspanBinary::getNamedResource (LullspanBinary::namedResourceList[i], size);
            return juce::String::fromUTF8 (data, size);
        }
    }
    return {};
}

inline std::unique_ptr<juce::Drawable> parseSvg (const juce::String& text)
{
    auto xml = juce::XmlDocument::parse (text);
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}

// The colour-space suffix between the last "." and ".svg": "1", "1a", "8", "8a" or "".
inline juce::String colourSpaceSuffix (const juce::String& name)
{
    const auto stem = name.dropLastCharacters (4);
    return stem.containsChar ('.') ? stem.fromLastOccurrenceOf (".", false, false).toLowerCase() : juce::String();
}

inline int cubeSlot (juce::Colour c)
{
    return (c.getBlue() & 1) | (c.getGreen() & 2) | (c.getRed() & 4);
}

inline bool isCubeCorner (juce::Colour c)
{
    auto pure = [] (juce::uint8 v) { return v == 0 || v == 0xff; };
    return pure (c.getRed()) && pure (c.getGreen()) && pure (c.getBlue());
}

// Every recolourable colour of a drawing that can show: plain fills, gradient
// stops and plain strokes, depth first, in the order the editor collects them.
inline void forEachColour (juce::Drawable& d, const std::function<void (juce::Colour&)>& visit)
{
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (&d))
    {
        auto fill = shape->getFill();
        if (fill.isGradient())
        {
            for (int i = 0; i < fill.gradient->getNumColours(); ++i)
            {
                auto c = fill.gradient->getColour (i);
                visit (c);
                fill.gradient->setColour (i, c);
            }
        }
        else if (fill.isColour())
        {
            auto c = fill.colour;
            visit (c);
            fill.setColour (c);
        }
        shape->setFill (fill);

        // A shape without a stroke still holds a stroke colour (opaque black),
        // which is never drawn.
        auto stroke = shape->getStrokeFill();
        if (stroke.isColour() && shape->getStrokeType().getStrokeThickness() > 0.0f)
        {
            auto c = stroke.colour;
            visit (c);
            stroke.setColour (c);
            shape->setStrokeFill (stroke);
        }
    }
    for (auto* child : d.getChildren())
        if (auto* drawable = dynamic_cast<juce::Drawable*> (child))
            forEachColour (*drawable, visit);
}

using Palette = std::map<int, juce::uint32>;

// Recolours as the editor does: one slot for "1"/"1a", the cube slot for
// "8"/"8a"; the "a" spaces keep each part's own transparency.
inline void recolour (juce::Drawable& d, const juce::String& suffix, const Palette& palette)
{
    const bool eight = suffix.startsWith ("8");
    const bool joinAlpha = suffix.endsWith ("a");
    forEachColour (d, [&] (juce::Colour& c) {
        auto it = palette.find (eight ? cubeSlot (c) : 0);
        if (it == palette.end())
            return;
        const auto colour = juce::Colour (it->second);
        c = joinAlpha ? colour.withAlpha (colour.getFloatAlpha() * c.getFloatAlpha()) : colour;
    });
}

inline juce::Image render (juce::Drawable& d, int width, int height, float scale, juce::Colour backdrop)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * scale),
                       juce::roundToInt ((float) height * scale), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    d.draw (g, 1.0f, juce::AffineTransform::scale (scale));
    return image;
}

inline juce::File snapshotDir (const juce::String& sub)
{
    auto dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile (sub);
    dir.createDirectory();
    return dir;
}

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace lullspan::test
