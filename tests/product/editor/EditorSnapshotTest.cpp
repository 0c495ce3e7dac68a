#include <gtest/gtest.h>

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "product/editor/support/EditorHarness.h"
#include "product/state/PluginState.h"
#include "screens/main/MainScreen.h"
#include "ui/controls/FlipControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/scope/OscilloscopeView.h"

#include <cmath>

// The whole editor the plug-in ships, drawn headless at its zoom steps,
// compared with the stored pictures in tests/data/editor. The pictures hold
// nothing that depends on the time or the machine: the texts are set in the
// embedded typeface, the preferences are the run's own, and the oscilloscope
// shows fixed columns. After a deliberate change of the look,
// scripts/update-pictures stores the new pictures (it runs these tests with
// LULLSPAN_UPDATE_SNAPSHOTS=1) and the README's picture.
namespace lullspan::test::EditorSnapshotTest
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

// While the host plays with the effect fully on: every control away from its
// default, the value colours green, the oscilloscope showing a decaying
// click every 25 columns, and the bypass hint shown as after a stop.
TEST (EditorSnapshot, TheEditorInUseAtEachComparedZoom)
{
    PluginInstance instance;
    auto& shared = instance.processor->getSharedObjects();
    shared.activeAmount.store (1.0f);
    auto& editor = instance.openStartedEditor();
    auto& s = static_cast<PluginState&> (instance.processor->getMessageState());
    const StateUpdateContext host (StateUpdateContext::messageKind);
    s.powerOn.setIndex (1, host);
    s.loopLength.setIndex (3, host);
    s.mode.setIndex (1, host);
    s.fadeIn.setIndex (4, host);
    s.fadeOut.setIndex (6, host);
    s.splitLow.setNormalised (0.3f, host);
    s.splitHigh.setNormalised (0.65f, host);
    s.smoothLength.setNormalised (0.7f, host);
    s.mix.setNormalised (0.6f, host);
    s.soloBand.setIndex (1, host);

    const auto& controls = editor.getControls();
    const auto hintArea = controls.bypassHint->getBounds();
    const auto scopeArea = controls.oscilloscope->getBounds() + controls.powerSwitch->getPosition();
    const auto beforeTraceAndHint = snapshotAt (editor, 100);

    // What the capture does after the view asked for its columns: clear the
    // request, then fill the columns.
    auto& data = shared.oscilloscopeData;
    data.needsReset.store (false);
    for (int i = 0; i < data.columns; ++i)
    {
        const float level = 0.9f * std::exp (-0.2f * (float) (i % 25));
        data.left[(size_t) i].store (-level, level, 1.0f);
        data.right[(size_t) i].store (-level * 0.8f, level * 0.8f, 1.0f);
    }
    instance.services().getService<EventFactory> (ServiceDomain::Editor)->post (ActionEvent (EventId::PlaybackStopped));
    instance.processor->getUiQueue()->drain();
    ASSERT_TRUE (controls.bypassHint->isVisible());

    for (const int zoom : { 100, 200 })
    {
        SCOPED_TRACE (zoom);
        editor.updateActiveLook();
        controls.oscilloscope->tick();
        const auto image = snapshotAt (editor, zoom);
        ASSERT_EQ (image.getWidth(), 500 * zoom / 100);
        if (zoom == 100)
        {
            // Whatever the stored picture says: the hint's text and the
            // trace are drawn where nothing was before.
            EXPECT_GT (differingPixelShare (image.getClippedImage (hintArea),
                                            beforeTraceAndHint.getClippedImage (hintArea), channelTolerance),
                       0.05);
            EXPECT_GT (differingPixelShare (image.getClippedImage (scopeArea),
                                            beforeTraceAndHint.getClippedImage (scopeArea), channelTolerance),
                       0.05);
        }
        compareWithReference (image, "editor-in-use-" + juce::String (zoom));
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
} // namespace
} // namespace lullspan::test::EditorSnapshotTest
