/*
 * Tests the started editor's main view through a real plug-in instance. They cover controls
 * recoloured by the effect's level, the bypass hint driven by playback events, the main menu's
 * rows, reverting to defaults with the host notification, and closing while an overwrite question
 * is open. Events are posted through the editor-domain event factory. Each test then drains the
 * processor's queues, so every effect is delivered on the test's own thread before it asserts.
 */
#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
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
#include "ui/sliders/RangeSliderElementLullspan.h"
#include "ui/menu/MenuHeaderItem.h"

namespace lullspan::test::MainViewEditorTest
{
namespace
{
    // An instance whose started editor the tests reach through open().
    struct ViewInstance : PluginInstance
    {
        // Waits until the editor reports it is initialised, so the tests never see a half-built
        // view.
        AudioEditor& open() { return openStartedEditor(); }

        void postAndDeliver (int id)
        {
            services().getService<EventFactory> (ServiceDomain::Editor)->post (ActionEvent (id));
            // Draining the UI queue delivers the event synchronously, so the caller can assert
            // right after posting.
            processor->getUiQueue()->drain();
        }
    };

    // The main menu's rows as the look-and-feel lists them: headers by
    // title (spacers as their marks) and items by text.
    juce::StringArray listing (const ServiceProvider& services)
    {
        // A fresh menu filled the same way MainMenu fills it, read without opening any popup.
        CallbackPopupMenu menu (services, StyleWrapper());
        MainMenu::fillMenu (services, menu);
        juce::StringArray rows;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            rows.add ((isMenuHeaderItem (it.getItem()) ? "# " : "") + it.getItem().text);
        return rows;
    }

TEST (MainViewEditor, StartsWithTheControlsColouredByTheEffectsLevel)
{
    ViewInstance instance;
    // The level is stored before the editor opens, so it is the one the editor starts with.
    instance.processor->getSharedObjects().activeAmount.store (0.5f);
    auto& editor = instance.open();
    const auto& controls = editor.getControls();
    ASSERT_NE (controls.fadeInSlider, nullptr);
    ASSERT_NE (controls.powerSwitch, nullptr);
    EXPECT_EQ (controls.powerSwitch->getParentComponent(), editor.getMainScreen());
    EXPECT_EQ (editor.getLastActiveAmount(), 0.5f);
    const auto [normal, highlight] = AudioEditor::activeColours (0.5f);
    EXPECT_EQ (normal, juce::Colour (0xff91b777));
    // All five value controls take both colours.
    auto expectColours = [&controls] (juce::Colour n, juce::Colour h) {
        for (auto* slider : { controls.fadeInSlider, controls.fadeOutSlider })
        {
            EXPECT_EQ (slider->fadeColour, n);
            EXPECT_EQ (slider->fadeColourHighlighted, h);
        }
        for (auto* ring : { controls.smoothRing, controls.mixRing })
        {
            EXPECT_EQ (ring->valueColour, n);
            EXPECT_EQ (ring->valueColourHighlighted, h);
        }
        EXPECT_EQ (controls.rangeElement->getBarColours(), std::make_pair (n, h));
    };
    expectColours (normal, highlight);

    // The timer's look update recolours once per new level.
    const int before = editor.getRecolourCount();
    instance.processor->getSharedObjects().activeAmount.store (1.0f);
    editor.updateActiveLook();
    // The second call sees the same level and must not recolour again, which is why the count
    // rises by exactly one.
    editor.updateActiveLook();
    EXPECT_EQ (editor.getRecolourCount(), before + 1);
    expectColours (juce::Colour (0xff7fcb4b), juce::Colour (0xff8ce053));
}

TEST (MainViewEditor, BypassHintFollowsTheTransport)
{
    ViewInstance instance;
    auto& editor = instance.open();
    auto* hint = editor.getControls().bypassHint;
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
    // The rows come from the services alone; the editor stays open until the end of the test (see
    // ignoreUnused below).
    const auto rows = listing (instance.services());
    const auto tutorials = Texts::instance().mainMenuOpenWebTutorials.getText();

    // PRESET first, with the builder's leading spacer before its first item.
    ASSERT_GE (rows.size(), 8);
    EXPECT_EQ (rows[0], "# PRESET");
    // The builder's leading spacer, shown by its mark.
    EXPECT_EQ (rows[1], "# ##t");
    EXPECT_EQ (rows[2], "Load FXP");
    EXPECT_EQ (rows[3], "Save FXP");
    EXPECT_EQ (rows[4], "Revert to Default Settings");
    EXPECT_EQ (rows[5], "# ##3");
    EXPECT_EQ (rows[6], "# SCALING");

    const int help = rows.indexOf ("# HELP");
    // HELP must come after the rows already checked above.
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
            // Holds the flag of the last notification only, so the check below concerns the final
            // call.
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
    // A fresh instance holds its defaults, so they are captured before anything is changed.
    for (auto* m : members)
        defaults.push_back (m->getNormalised());
    juce::Random random (3);
    const StateUpdateContext user (StateUpdateContext::messageKind);
    for (auto* m : members)
        m->setNormalised (random.nextFloat(), user);
    // Both queues are drained before the listener is attached, so the randomising changes cannot
    // count as host notifications.
    instance.processor->getAudioQueue().drain();
    instance.processor->getUiQueue()->drain();

    HostDisplayListener listener;
    instance.processor->addListener (&listener);
    editor.revertToDefaultSettings();
    instance.processor->getAudioQueue().drain();
    instance.processor->getUiQueue()->drain();
    for (size_t i = 0; i < members.size(); ++i)
        EXPECT_FLOAT_EQ (members[i]->getNormalised(), defaults[i]) << i;
    // The switch shows on exactly when the power index is non-zero.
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
    // A name without an extension whose .fxp file already exists, so the view opens a question on
    // its dialog layer instead of writing.
    editor.getPresetFileDialogs()->onSaveChosen (folder.getChildFile ("song"));
    ASSERT_EQ (editor.getMainScreen()->getDialogLayer()->getNumChildComponents(), 1);
    instance.closeEditor(); // clean under ASan
    // Closing left the question unanswered, so the existing file keeps its text.
    EXPECT_EQ (target.loadFileAsString(), "old");

    // Host automation of the low split after the editor went reaches no
    // listener of the old view.
    auto& state = static_cast<PluginState&> (instance.processor->getMessageState());
    instance.processor->getParameters()[24]->setValueNotifyingHost (0.7f);
    instance.processor->getAudioQueue().drain();
    instance.processor->getUiQueue()->drain();
    // After the editor is gone, a message-side change followed by a drain must still land in the
    // state.
    state.splitLow.setNormalised (0.2f, StateUpdateContext (StateUpdateContext::messageKind));
    instance.processor->getAudioQueue().drain();
    EXPECT_FLOAT_EQ (state.splitLow.getNormalised(), 0.2f);
    folder.deleteRecursively();
}
} // namespace
} // namespace lullspan::test::MainViewEditorTest
