/*
 * Tests editor services built on a test service provider and its queue. UiModifierState reads a
 * modifier bit mask on queue drains and publishes four key flags plus a combined
 * control-alt-command flag. It also shows or hides registered components with that combined flag,
 * and its teardown is checked with the queue going first or last. StateControls maps keys to
 * component lists, the OpenGL handler switches image buffering on when it is added, and the SVG
 * cache hands out images that outlive the editor domain.
 */
#include "ui/images/BufferedImageHandler.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/StateControls.h"
#include "ui/services/UiModifierState.h"
#include "ui/style/StyleWrapper.h"
#include "ui/svg/UiCache.h"

#include <cstring>
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace lullspan::EditorServicesTest
{
namespace
{
struct ModifierCase
{
    // Mask from the injected source: 1 shift, 2 ctrl, 4 alt, 8 command.
    int bits;
    // all is expected only when bits 2, 4 and 8 are all set, whatever shift does.
    bool shift, ctrl, alt, command, all;
};

TEST (UiModifierState, PollsTheInjectedSourceBeforeEveryDrain)
{
    test::EditorTestServices services;
    auto& state = services.getProvider().addService (ServiceDomain::Editor,
                                                     std::make_unique<UiModifierState> (services.getQueue()));
    int bits = 0;
    // The lambda captures bits by reference, so whatever bits holds at the next drain is what the
    // poll sees.
    state.setModifierSource ([&bits] { return bits; });

    // For example 14 is 2+4+8, so all is true; 13 is 1+4+8, lacking ctrl, so all is false; the
    // closing 0 checks that every flag falls back.
    const ModifierCase cases[] = {
        { 0, false, false, false, false, false },  { 1, true, false, false, false, false },
        { 2, false, true, false, false, false },   { 4, false, false, true, false, false },
        { 8, false, false, false, true, false },   { 6, false, true, true, false, false },
        { 14, false, true, true, true, true },     { 15, true, true, true, true, true },
        { 13, true, false, true, true, false },    { 0, false, false, false, false, false },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.bits);
        bits = k.bits;
        // Values update only on a drain, so each case drains after setting the mask.
        services.getQueue().drain();
        EXPECT_EQ (state.shiftDown.getValue(), k.shift);
        EXPECT_EQ (state.ctrlDown.getValue(), k.ctrl);
        EXPECT_EQ (state.altDown.getValue(), k.alt);
        EXPECT_EQ (state.commandDown.getValue(), k.command);
        EXPECT_EQ (state.ctrlAltCommandDown.getValue(), k.all);
    }
}

TEST (UiModifierState, AKeyPressedAndReleasedBetweenTwoDrainsIsNotSeen)
{
    test::EditorTestServices services;
    auto& state = services.getProvider().addService (ServiceDomain::Editor,
                                                     std::make_unique<UiModifierState> (services.getQueue()));
    int bits = 0;
    state.setModifierSource ([&bits] { return bits; });
    int changes = 0;
    // The returned listener is held for the test's length so its callback keeps counting shiftDown
    // changes.
    auto listener = state.shiftDown.createFunctionListener ([&changes] (StateUpdateContext) { ++changes; });

    services.getQueue().drain();
    bits = 1; // pressed ...
    bits = 0; // ... and released before the next drain
    // Only the mask at poll time counts, and it reads 0 again, so shift never changed.
    services.getQueue().drain();
    EXPECT_FALSE (state.shiftDown.getValue());
    EXPECT_EQ (changes, 0);

    bits = 1;
    services.getQueue().drain();
    services.getQueue().drain(); // unchanged: no second notification
    EXPECT_EQ (changes, 1);
}

TEST (UiModifierState, ComponentsShowOnlyWhileControlOptionAndCommandAreHeld)
{
    test::EditorTestServices services;
    auto& state = services.getProvider().addService (ServiceDomain::Editor,
                                                     std::make_unique<UiModifierState> (services.getQueue()));
    int bits = 0;
    state.setModifierSource ([&bits] { return bits; });
    juce::Component admin;
    admin.setVisible (true);
    // Registering applies the current state at once: with no keys held the component is hidden.
    state.addShownWhileCtrlAltCommand (admin);
    EXPECT_FALSE (admin.isVisible());

    bits = 14;
    services.getQueue().drain();
    EXPECT_TRUE (admin.isVisible());
    {
        juce::Component brief;
        // Registered while all three keys are held, so it is shown without waiting for a drain.
        state.addShownWhileCtrlAltCommand (brief);
        EXPECT_TRUE (brief.isVisible());
    } // a deleted component leaves the set
    // 6 is ctrl and alt without command, so the combined flag drops and the component is hidden.
    bits = 6;
    services.getQueue().drain();
    EXPECT_FALSE (admin.isVisible());
}

TEST (UiModifierState, WithoutASourceTheSystemModifiersAreRead)
{
    test::EditorTestServices services;
    auto& state = services.getProvider().addService (ServiceDomain::Editor,
                                                     std::make_unique<UiModifierState> (services.getQueue()));
    services.getQueue().drain();
    // The realtime system modifiers are read right after the drain and compared with what it
    // published.
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    EXPECT_EQ (state.shiftDown.getValue(), mods.isShiftDown());
    // JUCE's command is Ctrl here: the two read alike.
    EXPECT_EQ (state.commandDown.getValue(), state.ctrlDown.getValue());
}

// The queue owns its drain tasks; the modifier state is owned by the editor
// domain. Either may go first, and nothing is deleted twice (ASan build).
TEST (UiModifierState, TheEditorDomainClosesBeforeOrAfterTheQueue)
{
    {
        test::EditorTestServices services;
        auto& state = services.getProvider().addService (ServiceDomain::Editor,
                                                         std::make_unique<UiModifierState> (services.getQueue()));
        // Adding the state to the provider leaves it hooked into the queue's drains.
        EXPECT_TRUE (state.isHookedIntoQueue());
        services.closeEditorDomain(); // the state goes, the queue stays
        services.getQueue().drain();  // and no longer reaches it
    }
    {
        auto services = std::make_unique<test::EditorTestServices>();
        int polls = 0;
        // Here the test owns the state outside any domain, so only the queue's closing can unhook
        // it.
        auto state = std::make_unique<UiModifierState> (services->getQueue());
        // The comma expression counts the poll and returns an empty mask.
        state->setModifierSource ([&polls] { return ++polls, 0; });
        services->getQueue().drain();
        EXPECT_EQ (polls, 1);
        // Closing the message level removes the queue while the state still exists; afterwards the
        // state is destroyed before the services.
        services->getProvider().closeLevel (ServiceDomain::Message); // the queue goes first
        EXPECT_FALSE (state->isHookedIntoQueue());
        state.reset();
        services.reset();
    }
}

TEST (StateControls, ADeletedControlLeavesEveryKeyAndEmptyKeysAreErased)
{
    test::EditorTestServices services;
    auto& controls = services.getProvider().addService (ServiceDomain::Editor,
                                                        std::make_unique<StateControls> (services.getProvider()));
    int keyA = 0, keyB = 0, keyC = 0;
    juce::Component kept;
    auto doomed = std::make_unique<juce::Component>();
    // keyA gets the doomed component three times and kept once; duplicates are stored, giving four
    // entries.
    controls.addControl (&keyA, *doomed);
    controls.addControl (&keyA, *doomed);
    controls.addControl (&keyA, kept);
    controls.addControl (&keyA, *doomed);
    controls.addControl (&keyB, *doomed);
    controls.addControl (&keyC, kept);
    EXPECT_EQ (controls.getNumKeys(), 3);
    EXPECT_EQ (controls.getControls (&keyA).size(), 4u);

    // Destroying the component drops all its entries under every key; keyB is left empty and
    // erased, leaving two keys.
    doomed.reset();
    EXPECT_EQ (controls.getNumKeys(), 2);
    EXPECT_EQ (controls.getControls (&keyA), (std::list<juce::Component*> { &kept }));
    EXPECT_TRUE (controls.getControls (&keyB).empty());
    EXPECT_EQ (controls.getControls (&keyC), (std::list<juce::Component*> { &kept }));

    // Removing kept empties keyA and keyC, so both keys are erased.
    controls.removeControl (kept);
    EXPECT_EQ (controls.getNumKeys(), 0);
}

TEST (StateControls, ControlsMayOutliveTheService)
{
    juce::Component control;
    {
        test::EditorTestServices services;
        auto& controls = services.getProvider().addService (ServiceDomain::Editor,
                                                            std::make_unique<StateControls> (services.getProvider()));
        int key = 0;
        // The service is destroyed with its block while the control lives on.
        controls.addControl (&key, control);
    }
    // The service stopped listening when it went: moving the control reaches
    // no freed listener (ASan build).
    control.setBounds (1, 2, 3, 4);
}

TEST (OpenGlHandler, SwitchesBufferingOn)
{
    test::EditorTestServices services;
    // The image handler starts unbuffered, with one component registered.
    auto& images = services.getProvider().addService (ServiceDomain::Editor, std::make_unique<BufferedImageHandler>());
    juce::Component component;
    images.addComponent (component);
    EXPECT_FALSE (images.isBuffered());
    // Constructing the OpenGL handler with the image handler is what turns buffering on, before
    // anything else is called.
    services.getProvider().addService (ServiceDomain::Editor, std::make_unique<OpenGlHandler> (images));
    EXPECT_TRUE (images.isBuffered());
}

} // namespace
} // namespace lullspan::EditorServicesTest

namespace lullspan::EditorServicesTest
{
namespace
{
// The caches go with the editor domain; what they handed out stays usable.
TEST (EditorDomainTeardown, CachesCloseWithTheDomainAndTheirImagesOutliveThem)
{
    static const char* const text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                    "<rect width=\"8\" height=\"8\" fill=\"#ff0000\"/></svg>";
    // The record points at the SVG text; its length comes from strlen, without the terminator.
    static const EmbeddedResource record { "dot.svg", text, (int) std::strlen (text) };

    // Held outside the block so the image outlives the provider and its caches.
    std::unique_ptr<Svg> image;
    {
        test::EditorTestServices services;
        auto& cache = services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
        // The check at the end expects this colour at the centre pixel instead of the file's red
        // fill.
        image = cache.loadSvg (record, juce::Colour (0xff00ff00));
        // Resolving the menu style yields a one-entry set while the editor domain is still open.
        const auto& set = StyleWrapper (&BaseStyles::menuStyle).resolve (services);
        EXPECT_EQ (set.size(), 1u);
        services.closeEditorDomain();
        // Both caches are looked up after the close and must be gone.
        EXPECT_EQ (services.getProvider().findService<UiCache> (ServiceDomain::Editor), nullptr);
        EXPECT_EQ (services.getProvider().findService<StylesCache> (ServiceDomain::Editor), nullptr);
    }
    juce::Image canvas (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (canvas);
    image->draw (g, 1.0f); // clean under ASan
    EXPECT_EQ (canvas.getPixelAt (4, 4), juce::Colour (0xff00ff00));
}
} // namespace
} // namespace lullspan::EditorServicesTest
