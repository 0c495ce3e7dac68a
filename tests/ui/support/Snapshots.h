#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace lullspan::test
{
// Renders the component headless at the scale and saves it as
// "<name>@<scale>x.png" in a folder of the build tree's snapshot folder, to
// be looked at.
inline juce::Image saveSnapshot (juce::Component& c, float scale, const juce::String& name,
                                 const juce::String& folder = "ui")
{
    const juce::File dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile (folder);
    dir.createDirectory();
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    const auto file = dir.getChildFile (name + "@" + juce::String (juce::roundToInt (scale)) + "x.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk()) << file.getFullPathName();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out)) << name;
    return image;
}

// The pixel at component coordinates (x, y) of a snapshot taken at the scale.
inline juce::Colour pixelAt (const juce::Image& image, float scale, float x, float y)
{
    return image.getPixelAt (static_cast<int> (x * scale), static_cast<int> (y * scale));
}
} // namespace lullspan::test
