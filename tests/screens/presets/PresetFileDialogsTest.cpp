/*
 * Exercises PresetFileDialogs inside a product instance that has been given the editor services
 * dialogs need. Tests call onSaveChosen and onLoadChosen directly, as a file chooser would, run
 * deliverEvents, and then inspect the files, the log and the dialogs open on the 500 x 335 layer,
 * pressing buttons by caption. Further tests cover the menu entries the object adds and whether
 * destroying the object or the layer makes pending questions and menu fillers inert. One test
 * opens JUCE's own file browser on an X display.
 */
#include "PresetFixture.h"

#include "screens/dialogs/Dialogs.h"
#include "screens/presets/PresetFileDialogs.h"
#include "ui/components/BwComponent.h"
#include "ui/controls/ClickControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/names/ElementNames.h"
#include "ui/style/StylesCache.h"
#include "ui/svg/UiCache.h"
#include "testkit/TestStyles.h"
#include "ui/menu/MenuHeaderItem.h"
#include "support/MessageLoopStep.h"

#include <X11/Xlib.h>

namespace lullspan::PresetFileDialogsTestCases
{
namespace
{
// Dispatches system messages until the time is up, sleeping 2 ms whenever none was waiting, so
// native windows receive their events without a busy loop.
void pumpFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

// A product instance with what the dialog side needs of an editor: styles,
// the dialogs service on a 500 x 335 layer and the menu look-and-feel.
struct PresetDialogsFixture : test::PresetFixture
{
    PresetDialogsFixture()
    {
        constexpr auto editor = ServiceDomain::Editor;
        // The editor domain reuses the message domain's event dispatcher by reference, then gets
        // styles, caches, the look-and-feel and the dialogs service.
        provider.addServiceRef (editor, *provider.getService<AbstractEventDispatcher> (ServiceDomain::Message));
        provider.addService<StylesBase> (editor, std::make_unique<test::TestStyles>());
        provider.addService (editor, std::make_unique<StylesCache> (provider));
        provider.addService (editor, std::make_unique<UiCache>());
        provider.addService (editor, std::make_unique<BwLookAndFeel> (provider));
        dialogs = &provider.addService (editor, std::make_unique<Dialogs> (provider));
        layer = std::make_unique<BwComponent> (provider);
        layer->setBounds (0, 0, 500, 335);
        // Dialogs are placed inside this layer. Events and the log are then flushed so each test
        // starts with an empty log.
        dialogs->initialize (*layer);
        deliverEvents();
        log.clear();
    }

    ~PresetDialogsFixture() override
    {
        // The dialogs object is destroyed before the layer and the editor services it was created
        // against.
        fileDialogs.reset();
        layer.reset();
        provider.closeLevel (ServiceDomain::Editor);
    }

    // The button of an open dialog with that caption, or null.
    ClickControl* button (const juce::String& caption)
    {
        // Searches depth-first through the layer's descendants. A ClickControl matches when its
        // LABEL element shows the caption, and the first match is returned.
        std::function<ClickControl* (juce::Component&)> find = [&] (juce::Component& c) -> ClickControl* {
            for (auto* child : c.getChildren())
            {
                if (auto* control = dynamic_cast<ClickControl*> (child))
                    if (auto* label = dynamic_cast<LabelElement*> (control->findElement (ControlElementNames::LABEL)))
                        if (label->getText() == caption)
                            return control;
                if (auto* found = find (*child))
                    return found;
            }
            return nullptr;
        };
        return layer != nullptr ? find (*layer) : nullptr;
    }

    // Each open dialog is a child of the layer, so the child count gives the number of open
    // dialogs.
    int openDialogs() const { return layer->getNumChildComponents(); }

    static juce::MemoryBlock contentOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    Dialogs* dialogs = nullptr;
    std::unique_ptr<BwComponent> layer;
    std::unique_ptr<PresetFileDialogs> fileDialogs = std::make_unique<PresetFileDialogs> (provider);
};

using PresetFileDialogsTest = PresetDialogsFixture;

TEST_F (PresetFileDialogsTest, CancelledDialogsDoNothing)
{
    fileDialogs->onSaveChosen (juce::File());
    fileDialogs->onLoadChosen (juce::File());
    deliverEvents();
    EXPECT_TRUE (log.errors.empty());
    EXPECT_TRUE (log.messages.empty());
    EXPECT_EQ (openDialogs(), 0);
}

TEST_F (PresetFileDialogsTest, ExtensionIsAppendedOnlyWhenMissing)
{
    struct Case
    {
        const char* typed;
        const char* written;
    };
    // The extension check ignores case, so only names that do not end in .fxp, such as other.txt,
    // get one appended.
    for (const auto& c : { Case { "plain", "plain.fxp" }, Case { "lower.fxp", "lower.fxp" },
                           Case { "Upper.FXP", "Upper.FXP" }, Case { "mixed.FxP", "mixed.FxP" },
                           Case { "other.txt", "other.txt.fxp" } })
    {
        SCOPED_TRACE (c.typed);
        fileDialogs->onSaveChosen (folder.getChildFile (c.typed));
        deliverEvents();
        EXPECT_TRUE (folder.getChildFile (c.written).existsAsFile());
        EXPECT_EQ (openDialogs(), 0);
    }
    // Five distinct files remain, so no case overwrote another.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 5);
    EXPECT_TRUE (log.errors.empty());
}

TEST_F (PresetFileDialogsTest, AnExistingAppendedNameIsReplacedOnlyWhenTheUserSaysSo)
{
    const auto target = folder.getChildFile ("song.fxp");
    ASSERT_TRUE (target.replaceWithText ("the old preset"));

    // "song" was typed; the dialog asked about "song", not "song.fxp".
    fileDialogs->onSaveChosen (folder.getChildFile ("song"));
    deliverEvents();
    // The appended name already exists, so a question opens and nothing is written until it is
    // answered.
    ASSERT_EQ (openDialogs(), 1);
    EXPECT_EQ (target.loadFileAsString(), "the old preset");
    ASSERT_NE (button ("Replace"), nullptr);
    ASSERT_NE (button ("Cancel"), nullptr);
    button ("Cancel")->performClick ({});
    deliverEvents();
    EXPECT_EQ (openDialogs(), 0);
    EXPECT_EQ (target.loadFileAsString(), "the old preset");

    fileDialogs->onSaveChosen (folder.getChildFile ("song"));
    button ("Replace")->performClick ({});
    deliverEvents();
    EXPECT_EQ (openDialogs(), 0);
    const auto written = contentOf (target);
    ASSERT_GT (written.getSize(), 160u);
    EXPECT_EQ (juce::String (static_cast<const char*> (written.getData()), 4), "CcnK");
    EXPECT_TRUE (log.errors.empty());

    // A name typed with the extension was the dialog's own question.
    ASSERT_TRUE (target.replaceWithText ("the old preset"));
    // With the extension typed, the file is written at once and no question opens.
    fileDialogs->onSaveChosen (target);
    deliverEvents();
    EXPECT_EQ (openDialogs(), 0);
    EXPECT_NE (target.loadFileAsString(), "the old preset");
}

TEST_F (PresetFileDialogsTest, AnswerAfterTheEditorClosedWritesNothing)
{
    const auto target = folder.getChildFile ("song.fxp");
    ASSERT_TRUE (target.replaceWithText ("the old preset"));
    fileDialogs->onSaveChosen (folder.getChildFile ("song"));
    ASSERT_EQ (openDialogs(), 1);
    fileDialogs.reset();
    // The question outlives the object that asked it, and pressing Replace afterwards must write
    // nothing.
    button ("Replace")->performClick ({}); // clean under ASan
    EXPECT_EQ (target.loadFileAsString(), "the old preset");

    // Without a dialog layer nobody can be asked: the file stays.
    fileDialogs = std::make_unique<PresetFileDialogs> (provider);
    layer.reset();
    fileDialogs->onSaveChosen (folder.getChildFile ("song"));
    EXPECT_EQ (target.loadFileAsString(), "the old preset");
}

TEST_F (PresetFileDialogsTest, ChosenPresetLoadsAndFailuresAreReported)
{
    juce::Random random (7);
    randomise (random);
    const auto saved = storedValues();
    // No state.fxp exists yet, so the save goes through without a question, and the load then
    // reads it back.
    fileDialogs->onSaveChosen (folder.getChildFile ("state"));
    randomise (random);
    fileDialogs->onLoadChosen (folder.getChildFile ("state.fxp"));
    deliverEvents();
    EXPECT_EQ (storedValues(), saved);
    EXPECT_TRUE (log.errors.empty());
    log.clear();

    // A path with markup characters is shown as written in the error.
    const auto missing = folder.getChildFile ("[gone|link|x].fxp");
    fileDialogs->onLoadChosen (missing);
    deliverEvents();
    ASSERT_EQ (log.errors.size(), 1u);
    // Each of [, | and ] in the name appears prefixed with ^.
    EXPECT_TRUE (log.errors.front().contains ("^[gone^|link^|x^].fxp")) << log.errors.front();
    EXPECT_EQ (storedValues(), saved);
}

TEST_F (PresetFileDialogsTest, PresetSectionListsLoadThenSave)
{
    MainMenuBuilder builder;
    fileDialogs->addMenuEntries (builder);
    // Section 2 receives one filler function, which adds the entries when it is called on a menu.
    ASSERT_EQ (builder.getSection (2).size(), 1u);
    CallbackPopupMenu menu (provider, StyleWrapper());
    builder.getSection (2).front() (menu);
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! isMenuHeaderItem (it.getItem()))
            texts.add (it.getItem().text);
    // Header items are skipped, so only the two entry texts are compared, in order.
    EXPECT_EQ (texts, juce::StringArray ({ "Load FXP", "Save FXP" }));

    // After the editor's dialogs went the filler adds nothing.
    fileDialogs.reset();
    CallbackPopupMenu later (provider, StyleWrapper());
    builder.getSection (2).front() (later);
    // Once the dialogs object is gone, the filler adds no callbacks to the menu.
    EXPECT_EQ (later.getNumCallbacks(), 0);
}

// Needs an X display: the test script runs it under Xvfb.
TEST_F (PresetFileDialogsTest, DisplayFileBrowserIsJucesOwnAndGoesWithTheEditor)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";
    // A plug-in leaves X errors to its host, which keeps them from ending the
    // process (JUCE asks for window properties a bare X server may lack).
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    // Looks for the chooser among the top-level desktop windows.
    auto findBrowser = [] () -> juce::FileChooserDialogBox* {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Desktop::getInstance().getComponent (i)))
                return box;
        return nullptr;
    };

    fileDialogs->saveFxp();
    // Gives the native window time to appear and take its name.
    pumpFor (100);
    auto* box = findBrowser();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), texts().fxpSaveDialogTitle.getText());
    ASSERT_NE (fileDialogs->getFileChooser(), nullptr);

    // A second start replaces the first; the editor closing ends the last.
    fileDialogs->loadFxp();
    pumpFor (100);
    ASSERT_NE (findBrowser(), nullptr);
    EXPECT_EQ (findBrowser()->getName(), texts().fxpLoadDialogTitle.getText());
    // Resetting the object, as when the editor closes, must take the open browser with it.
    fileDialogs.reset();
    pumpFor (100);
    EXPECT_EQ (findBrowser(), nullptr);
    EXPECT_TRUE (log.errors.empty());
}
} // namespace
} // namespace lullspan::PresetFileDialogsTestCases
