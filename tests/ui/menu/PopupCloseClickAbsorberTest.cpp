#include "core/events/EventResponder.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/menu/MenuTestServices.h"
#include "ui/menu/PopupCloseClickAbsorber.h"
#include "ui/support/SyntheticMouse.h"
#include "support/MessageLoopStep.h"

#include <gtest/gtest.h>

// The click absorber without a display (the real menu windows are tested
// under Xvfb): the target's tip while the layer is up, the close listener it
// leaves on the target, the hit predicate and the deferred close.

namespace lullspan::PopupCloseClickAbsorberTest
{
namespace
{
void pumpMessages (int milliseconds = 20)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounter() < end);
}

class TipRecorder : public EventResponder
{
public:
    explicit TipRecorder (const ServiceProvider& provider) : EventResponder (provider, ServiceDomain::Editor)
    {
        getDispatcher()->addResponder (this, EventId::Message);
    }
    void handleEvent (const Event& event) override { texts.add (event.text()); }
    juce::StringArray texts;
};

TEST (PopupCloseClickAbsorber, HoldsTheTargetsTipAndGivesItBackOnClosing)
{
    test::MenuTestServices services;
    TipRecorder tips (services);
    auto& absorber = services.getProvider().addService (
        ServiceDomain::Editor, std::make_unique<PopupCloseClickAbsorber> (services.getProvider()));
    const auto& id = services.lookAndFeel->getSettings().menuCloseListenerId;
    test::StandInWindow window ({ 0, 0, 300, 100 });
    ReactiveControl target (services, ValueAdapterCarrier {});
    target.setBounds (10, 10, 80, 30);
    target.setTipText ("Preset");
    window.addAndMakeVisible (target);
    window.addChildComponent (absorber);

    int closed = 0;
    absorber.openFor (&target, {}, [&closed] { ++closed; });
    services.deliverEvents();
    EXPECT_EQ (tips.texts, juce::StringArray { "" }); // the shown tip is cleared
    EXPECT_TRUE (absorber.isVisible());
    EXPECT_EQ (absorber.getBounds(), window.getLocalBounds());
    EXPECT_TRUE (target.getProperties().contains (id));
    EXPECT_TRUE (absorber.hitTest (20, 20));

    // Let points over the target through: its tip client no longer listens.
    absorber.setHitPredicate ([] (juce::Point<int> p) { return p.x > 100; });
    EXPECT_FALSE (absorber.hitTest (20, 20));
    tips.texts.clear();
    window.movePointerTo ({ 20.0f, 20.0f });
    window.movePointerTo ({ 200.0f, 50.0f });
    services.deliverEvents();
    EXPECT_TRUE (tips.texts.isEmpty());

    // A press and release on the layer close it; the target is released at
    // once, the layer hides on the next message-loop turn.
    absorber.mouseDown (test::eventAt (absorber, { 200.0f, 50.0f }));
    absorber.mouseUp (test::eventAt (absorber, { 200.0f, 50.0f }));
    EXPECT_EQ (absorber.getTarget(), nullptr);
    EXPECT_FALSE (target.getProperties().contains (id));
    EXPECT_EQ (closed, 0);
    pumpMessages();
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (absorber.isVisible());
    EXPECT_TRUE (absorber.getBounds().isEmpty());

    services.deliverEvents();
    tips.texts.clear();
    window.movePointerTo ({ 20.0f, 20.0f });
    services.deliverEvents();
    EXPECT_EQ (tips.texts, juce::StringArray { "Preset" }); // listening again
    window.removeAllChildren();
}

TEST (PopupCloseClickAbsorber, AMenuClosedWithoutAPressClosesTheLayerOnce)
{
    test::MenuTestServices services;
    auto& absorber = services.getProvider().addService (
        ServiceDomain::Editor, std::make_unique<PopupCloseClickAbsorber> (services.getProvider()));
    auto& lf = *services.lookAndFeel;
    juce::Component parent, target;
    parent.setBounds (0, 0, 200, 100);
    parent.addChildComponent (absorber);

    int menuClosed = 0, closed = 0;
    absorber.openFor (&target, [&] { ++menuClosed; }, [&] { ++closed; });
    // As JUCE does for the menu's window: the listener is picked up and
    // attached, and the window goes when an item is chosen.
    lf.shouldPopupMenuScaleWithTargetComponent (juce::PopupMenu::Options().withTargetComponent (&target));
    auto window = std::make_unique<juce::Component>();
    lf.preparePopupMenuWindow (*window);
    EXPECT_TRUE (absorber.isMenuShown());
    window.reset(); // the listener closes the layer from inside its callback (ASan)
    EXPECT_EQ (menuClosed, 1);
    EXPECT_EQ (absorber.getTarget(), nullptr);
    pumpMessages();
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (absorber.isVisible());

    // A deleted target is released without closing anything.
    auto doomed = std::make_unique<juce::Component>();
    absorber.openFor (doomed.get(), [&] { ++menuClosed; }, [&] { ++closed; });
    doomed.reset();
    pumpMessages();
    EXPECT_EQ (absorber.getTarget(), nullptr);
    EXPECT_TRUE (absorber.isVisible());
    EXPECT_EQ (menuClosed, 1);
    EXPECT_EQ (closed, 1);
    parent.removeAllChildren();
    pumpMessages (150); // the window's delayed focus step finds it gone
}
} // namespace
} // namespace lullspan::PopupCloseClickAbsorberTest
