#include "core/events/EventResponder.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/controls/TipClient.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::TipClientTest
{
namespace
{
// Records the user messages (event id 1) delivered in the editor domain.
class RecordingResponder : public EventResponder
{
public:
    explicit RecordingResponder (const ServiceProvider& provider) : EventResponder (provider, ServiceDomain::Editor)
    {
        getDispatcher()->addResponder (this, EventId::Message);
    }

    void handleEvent (const Event& event) override
    {
        EXPECT_EQ (event.kind, Event::TextKind);
        texts.add (event.text());
    }

    juce::StringArray texts;
};

// A control with a tip (an empty text still creates the tip client).
std::unique_ptr<ReactiveControl> control (const ServiceProvider& p, juce::Rectangle<int> bounds,
                                          std::optional<juce::String> tip)
{
    auto c = std::make_unique<ReactiveControl> (p, ValueAdapterCarrier {});
    c->setBounds (bounds);
    if (tip.has_value())
        c->setTipText (*tip);
    return c;
}

struct Move
{
    const char* name;
    juce::Point<float> to;
    juce::StringArray posted;
};

// The pointer moves the way a user would move it, so JUCE delivers enter
// and exit to the component under the pointer and to the tip clients that
// listen to it and its ancestors.
TEST (TipClient, PostsTheInnermostTipOnEnterAndClearsItOnExit)
{
    test::EditorTestServices services;
    RecordingResponder responder (services);
    test::StandInWindow window ({ 0, 0, 300, 100 });

    auto outer = control (services, { 0, 0, 200, 100 }, "Mix");
    auto inner = control (services, { 10, 10, 50, 30 }, "Inner");
    auto tipless = control (services, { 100, 10, 50, 30 }, std::nullopt);
    auto silent = control (services, { 210, 10, 50, 30 }, "");
    ControlElement label (services);
    label.setBounds (tipless->getLocalBounds());

    window.addAndMakeVisible (*outer);
    window.addAndMakeVisible (*silent);
    outer->addAndMakeVisible (*inner);
    outer->addAndMakeVisible (*tipless);
    tipless->addAndMakeVisible (label);
    label.setParentControl (tipless.get());

    ASSERT_NE (outer->getTipClient(), nullptr);
    ASSERT_EQ (tipless->getTipClient(), nullptr);

    const std::vector<Move> moves {
        { "onto the owner", { 150.0f, 80.0f }, { "Mix" } },
        { "onto a child with its own tip", { 20.0f, 20.0f }, { "", "Inner" } },
        { "onto a child without a tip", { 120.0f, 20.0f }, { "", "Mix" } },
        { "out of the owner onto an empty tip", { 250.0f, 20.0f }, { "" } },
        { "off the empty tip", { 290.0f, 90.0f }, {} },
    };

    for (const auto& m : moves)
    {
        responder.texts.clear();
        window.movePointerTo (m.to);
        services.deliverEvents();
        EXPECT_EQ (responder.texts, m.posted) << m.name << ": " << responder.texts.joinIntoString ("|").quoted();
    }

    window.removeAllChildren();
}

// The same rules with events handed straight to the tip clients, each seeing
// the event whose component is the one under the mouse.
TEST (TipClient, EventsFromNestedComponents)
{
    test::EditorTestServices services;
    RecordingResponder responder (services);

    auto outer = control (services, { 0, 0, 200, 100 }, "Mix");
    auto inner = control (services, { 10, 10, 50, 30 }, "Inner");
    auto tipless = control (services, { 100, 10, 50, 30 }, std::nullopt);
    juce::Component deep;
    outer->addAndMakeVisible (*inner);
    outer->addAndMakeVisible (*tipless);
    tipless->addAndMakeVisible (deep);

    struct Case
    {
        const char* name;
        juce::Component* under;
        bool enter;
        juce::StringArray outerPosts;
    };
    const Case cases[] = {
        { "enter the owner", outer.get(), true, { "Mix" } },
        { "exit the owner", outer.get(), false, { "" } },
        { "enter a child with a tip", inner.get(), true, {} },
        { "exit a child with a tip", inner.get(), false, {} },
        { "enter a child without a tip", tipless.get(), true, { "Mix" } },
        { "enter inside a child without a tip", &deep, true, { "Mix" } },
        { "exit inside a child without a tip", &deep, false, { "" } },
    };

    for (const auto& c : cases)
    {
        responder.texts.clear();
        const auto e = test::eventAt (*c.under, { 1.0f, 1.0f });
        if (c.enter)
            outer->getTipClient()->mouseEnter (e);
        else
            outer->getTipClient()->mouseExit (e);
        services.deliverEvents();
        EXPECT_EQ (responder.texts, c.outerPosts) << c.name;
    }

    // An emptied tip keeps its client and posts nothing.
    outer->setTipText ({});
    ASSERT_NE (outer->getTipClient(), nullptr);
    responder.texts.clear();
    outer->getTipClient()->mouseEnter (test::eventAt (*outer, {}));
    outer->getTipClient()->mouseExit (test::eventAt (*outer, {}));
    services.deliverEvents();
    EXPECT_TRUE (responder.texts.isEmpty());
}
} // namespace
} // namespace lullspan::TipClientTest
