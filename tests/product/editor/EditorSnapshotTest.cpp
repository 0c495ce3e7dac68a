#include <gtest/gtest.h>

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/main/MainScreen.h"

// The whole editor drawn headless at its zoom steps, compared with the
// stored pictures in tests/data/editor. After a deliberate change of the
// look, run with LULLSPAN_UPDATE_SNAPSHOTS=1 to store the new pictures.
namespace lullspan::test
{
namespace
{
    // Share of pixels that may differ by more than the tolerance (edges of
    // text and curves may land differently with another font rasteriser).
    constexpr int channelTolerance = 24;
    constexpr double allowedShare = 0.005;

    juce::File referenceFile (const juce::String& name)
    {
        return juce::File (LULLSPAN_TEST_DATA_DIR).getChildFile ("editor").getChildFile (name + ".png");
    }

    void compareWithReference (const juce::Image& image, const juce::String& name)
    {
        saveEditorSnapshot (image, name);
        const auto reference = referenceFile (name);
        if (juce::SystemStats::getEnvironmentVariable ("LULLSPAN_UPDATE_SNAPSHOTS", {}) == "1")
        {
            reference.getParentDirectory().createDirectory();
            reference.deleteFile();
            juce::FileOutputStream out (reference);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
            return;
        }
        ASSERT_TRUE (reference.existsAsFile()) << reference.getFullPathName() << " is missing";
        const auto stored = juce::ImageFileFormat::loadFrom (reference);
        ASSERT_TRUE (stored.isValid()) << name;
        EXPECT_EQ (stored.getWidth(), image.getWidth()) << name;
        EXPECT_EQ (stored.getHeight(), image.getHeight()) << name;
        EXPECT_LE (differingPixelShare (image, stored, channelTolerance), allowedShare) << name;
    }

    juce::Image snapshotAt (AudioEditor& editor, int zoom)
    {
        editor.setDisplayAreaSource (
            [] (juce::Point<int>) { return std::optional<juce::Rectangle<int>> ({ 0, 0, 3000, 2000 }); });
        editor.setZoom (zoom);
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }
} // namespace

TEST (EditorSnapshot, TheEditorAtEachShownZoom)
{
    PluginInstance instance;
    auto& editor = instance.openStartedEditor();
    for (const int zoom : { 75, 100, 200 })
    {
        const auto image = snapshotAt (editor, zoom);
        EXPECT_EQ (image.getWidth(), 500 * zoom / 100);
        compareWithReference (image, "editor-" + juce::String (zoom));
    }
}

TEST (EditorSnapshot, TheBadgeShowsWhileAnUpdateIsAnnounced)
{
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::lastUpdateCheckMessage, "Version 2 is out.");
    PluginInstance instance;
    Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::lastUpdateCheckMessage, {});
    auto& editor = instance.openStartedEditor();
    const auto withBadge = snapshotAt (editor, 200);
    compareWithReference (withBadge, "editor-200-badge");

    // The badge's centre at 200 %: (448 + 17 + 3, 7 + 3 + 3) × 2 differs
    // from the picture without it.
    PluginInstance plain;
    const auto without = snapshotAt (plain.openStartedEditor(), 200);
    EXPECT_NE (withBadge.getPixelAt (936, 26), without.getPixelAt (936, 26));
}

TEST (EditorSnapshot, TheHelpScreenCoversTheView)
{
    PluginInstance instance;
    auto& editor = instance.openStartedEditor();
    editor.getMainScreen()->toggleSplash();
    compareWithReference (snapshotAt (editor, 100), "editor-100-help");
}
} // namespace lullspan::test
