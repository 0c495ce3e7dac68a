#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "product/editor/main/MainViewEditor.h"
#include "product/editor/support/EditorHarness.h"
#include "product/state/PluginState.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "screens/presets/PresetFileDialogs.h"
#include "texts/Texts.h"
#include "ui/controls/FlipControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/scope/OscilloscopeView.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/menu/MenuHeaderItem.h"

#include <cmath>

namespace lullspan::test
{
namespace
{
    // An instance whose editor is the one with the whole view.
    struct ViewInstance : PluginInstance
    {
        ViewInstance() { MainViewEditor::install(); }

        MainViewEditor& open() { return dynamic_cast<MainViewEditor&> (openStartedEditor()); }

        void postAndDeliver (int id)
        {
            services().getService<EventFactory> (ServiceDomain::Editor)->post (ActionEvent (id));
            processor->getUiQueue()->drain();
        }
    };

    // The main menu's rows as the look-and-feel lists them: headers by
    // title (spacers as their marks) and items by text.
    juce::StringArray listing (const ServiceProvider& services)
    {
        CallbackPopupMenu menu (services, StyleWrapper());
        MainMenu::fillMenu (services, menu);
        juce::StringArray rows;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            rows.add ((isMenuHeaderItem (it.getItem()) ? "# " : "") + it.getItem().text);
        return rows;
    }
} // namespace

TEST (MainViewEditor, StartsWithTheControlsColouredByTheEffectsLevel)
{
    ViewInstance instance;
    instance.processor->getSharedObjects().activeAmount.store (0.5f);
    auto& editor = instance.open();
    const auto& controls = editor.getControls();
    ASSERT_NE (controls.fadeInSlider, nullptr);
    ASSERT_NE (controls.powerSwitch, nullptr);
    EXPECT_EQ (controls.powerSwitch->getParentComponent(), editor.getMainScreen());
    EXPECT_EQ (editor.getLastActiveAmount(), 0.5f);
    const auto [normal, highlight] = AudioEditor::activeColours (0.5f);
    EXPECT_EQ (normal, juce::Colour (0xff91b777));
    EXPECT_EQ (controls.fadeInSlider->fadeColour, normal);
    EXPECT_EQ (controls.mixRing->valueColourHighlighted, highlight);

    // The timer's look update recolours once per new level.
    const int before = editor.getRecolourCount();
    instance.processor->getSharedObjects().activeAmount.store (1.0f);
    editor.updateActiveLook();
    editor.updateActiveLook();
    EXPECT_EQ (editor.getRecolourCount(), before + 1);
    EXPECT_EQ (controls.smoothRing->valueColour, juce::Colour (0xff7fcb4b));
}

TEST (MainViewEditor, BypassHintFollowsTheTransport)
{
    ViewInstance instance;
    auto& editor = instance.open();
    auto* hint = editor.getBypassHint();
    ASSERT_NE (hint, nullptr);
    EXPECT_FALSE (hint->isVisible());
    instance.postAndDeliver (EventId::PlaybackStopped);
    EXPECT_TRUE (hint->isVisible());
    instance.postAndDeliver (EventId::UpdateMessage); // any other id leaves it
    EXPECT_TRUE (hint->isVisible());
    instance.postAndDeliver (EventId::PlaybackStarted);
    EXPECT_FALSE (hint->isVisible());
}

TEST (MainViewEditor, MainMenuListsPresetScalingAndHelp)
{
    ViewInstance instance;
    auto& editor = instance.open();
    const auto rows = listing (instance.services());
    const auto tutorials = Texts::instance().mainMenuOpenWebTutorials.getText();

    // PRESET first, with the builder's leading spacer before its first item.
    ASSERT_GE (rows.size(), 8);
    EXPECT_EQ (rows[0], "# PRESET");
    EXPECT_EQ (rows[1], "# ##t");
    EXPECT_EQ (rows[2], "Load FXP");
    EXPECT_EQ (rows[3], "Save FXP");
    EXPECT_EQ (rows[4], "Revert to Default Settings");
    EXPECT_EQ (rows[5], "# ##3");
    EXPECT_EQ (rows[6], "# SCALING");

    const int help = rows.indexOf ("# HELP");
    ASSERT_GT (help, 6);
    juce::StringArray helpRows;
    for (int i = help + 1; i < rows.size(); ++i)
        helpRows.add (rows[i]);
    juce::StringArray expected { "Show Help Screen" };
    expected.add (tutorials);
    expected.addArray (juce::StringArray { "Check for Updates (1.1.12)", "System Information", "# ##3" });
    EXPECT_EQ (helpRows, expected);
    // Only the three filled sections have headers.
    int headers = 0;
    for (const auto& row : rows)
        headers += (row.startsWith ("# ") && ! row.startsWith ("# ##")) ? 1 : 0;
    EXPECT_EQ (headers, 3);
    juce::ignoreUnused (editor);
}

TEST (MainViewEditor, RevertPutsTheControlsOnTheDefaultsAndTellsTheHost)
{
    struct HostDisplayListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            ++calls;
            programChanged = details.programChanged;
        }
        int calls = 0;
        bool programChanged = false;
    };

    ViewInstance instance;
    auto& editor = instance.open();
    auto& s = static_cast<PluginState&> (instance.processor->getMessageState());
    std::vector<ValueAdapter*> members { &s.powerOn, &s.loopLength, &s.mode, &s.fadeIn, &s.fadeOut,
                                         &s.smoothLength, &s.splitLow, &s.splitHigh, &s.soloBand, &s.mix };
    std::vector<float> defaults;
    for (auto* m : members)
        defaults.push_back (m->getNormalised());
    juce::Random random (3);
    const StateUpdateContext user (StateUpdateContext::messageKind);
    for (auto* m : members)
        m->setNormalised (random.nextFloat(), user);
    instance.processor->getAudioQueue().drain();
    instance.processor->getUiQueue()->drain();

    HostDisplayListener listener;
    instance.processor->addListener (&listener);
    editor.revertToDefaultSettings();
    instance.processor->getAudioQueue().drain();
    instance.processor->getUiQueue()->drain();
    for (size_t i = 0; i < members.size(); ++i)
        EXPECT_FLOAT_EQ (members[i]->getNormalised(), defaults[i]) << i;
    EXPECT_EQ (editor.getControls().powerSwitch->isOn(), s.powerOn.getIndex() != 0);
    EXPECT_GE (listener.calls, 1);
    EXPECT_TRUE (listener.programChanged);
    instance.processor->removeListener (&listener);
}

TEST (MainViewEditor, ClosingWithAQuestionOpenLeavesNothingBehind)
{
    ViewInstance instance;
    auto& editor = instance.open();
    const auto folder = juce::File::createTempFile ("lullspan-view-editor");
    folder.createDirectory();
    const auto target = folder.getChildFile ("song.fxp");
    target.replaceWithText ("old");
    editor.getPresetFileDialogs()->onSaveChosen (folder.getChildFile ("song"));
    ASSERT_EQ (editor.getMainScreen()->getDialogLayer()->getNumChildComponents(), 1);
    instance.closeEditor(); // clean under ASan
    EXPECT_EQ (target.loadFileAsString(), "old");

    // Host automation of the low split after the editor went reaches no
    // listener of the old view.
    auto& state = static_cast<PluginState&> (instance.processor->getMessageState());
    instance.processor->getParameters()[24]->setValueNotifyingHost (0.7f);
    instance.processor->getAudioQueue().drain();
    instance.processor->getUiQueue()->drain();
    state.splitLow.setNormalised (0.2f, StateUpdateContext (StateUpdateContext::messageKind));
    instance.processor->getAudioQueue().drain();
    EXPECT_FLOAT_EQ (state.splitLow.getNormalised(), 0.2f);
    folder.deleteRecursively();
}
} // namespace lullspan::test

namespace lullspan::test
{
// The whole editor with its view, the oscilloscope fed with a decaying click
// and the bypass hint shown, at the three zoom steps; to be looked at.
TEST (MainViewEditorSnapshot, WholeEditorAtThreeZooms)
{
    ViewInstance instance;
    instance.processor->getSharedObjects().activeAmount.store (1.0f);
    auto& editor = instance.open();
    editor.setDisplayAreaSource ([] (juce::Point<int>) { return std::optional<juce::Rectangle<int>> ({ 0, 0, 3000, 2000 }); });
    // What the capture does after the view asked for its columns: clear the
    // request, then fill the columns.
    auto& data = instance.processor->getSharedObjects().oscilloscopeData;
    data.needsReset.store (false);
    for (int i = 0; i < data.columns; ++i)
    {
        const float level = 0.9f * std::exp (-0.2f * (float) (i % 25));
        data.left[(size_t) i].store (-level, level, 1.0f);
        data.right[(size_t) i].store (-level * 0.8f, level * 0.8f, 1.0f);
    }
    instance.postAndDeliver (EventId::PlaybackStopped);
    for (const int zoom : { 75, 100, 200 })
    {
        editor.setZoom (zoom);
        editor.updateActiveLook();
        editor.getControls().oscilloscope->tick();
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (image.getWidth(), 500 * zoom / 100);
        EXPECT_EQ (image.getHeight(), 335 * zoom / 100);
        saveEditorSnapshot (image, "main-view-editor-" + juce::String (zoom));
    }
}
} // namespace lullspan::test
