#pragma once

#include "core/events/CollectingEventFactory.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/fonts/FontTable.h"
#include "ui/attributes/kinds/BackgroundElementAttributes.h"
#include "ui/attributes/kinds/BoxAttributes.h"
#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/attributes/kinds/TextElementAttributes.h"
#include "ui/attributes/kinds/TextElementKindAttributes.h"
#include "ui/components/BwComponent.h"
#include "ui/support/EditorTestServices.h"

#include <memory>

namespace lullspan::test
{
// The editor's side of the dialogs without an editor: the editor-domain
// fixture with dialog styles in its test table, error-collecting event
// factories under the message domain's "EventFactory" and
// "DirectEventFactory" (on the "ui" queue), a "Dialogs" service and a plain
// 500 x 335 component as the dialog layer, inside a root that also holds a
// component beneath the layer. Message thread only.
struct DialogFixture
{
    DialogFixture()
    {
        auto& styles = services.getStyles();
        using Label = LabelElementAttributes;
        using Text = TextElementAttributes;
        using Kind = TextElementKindAttributes;
        styles.setList ("dialogDimmingStyle", { { BoxAttributes::BACK, juce::Colour (0xd9000000) } });
        styles.setList ("dialogPanelStyle", { { BoxAttributes::BACK, juce::Colour (0xff19191c) } });
        styles.setList ("dialogTitleStyle", { { Label::FONT, makeOptionalFontBySizeIndex (4, juce::Font::bold) },
                                              { Label::NORMAL, juce::Colour (0xff7fcb4b) },
                                              { Label::JUSTIFICATION, juce::Justification (9) } });
        styles.setList ("dialogButtonLabelStyle", { { Label::FONT, makeOptionalFontBySizeIndexOrDefault (2) },
                                                    { Label::NORMAL, juce::Colour (0xb2ffffff) } });
        styles.setList ("dialogButtonBackgroundStyle", { { BackgroundElementAttributes::NORMAL, juce::Colour (0x0affffff) } });
        auto text = [] (std::uint32_t index, juce::uint32 colour) {
            return AttributeList { { Text::FONT, makeOptionalFontBySizeIndexOrDefault (index) },
                                   { Text::COLOUR, juce::Colour (colour) },
                                   { Text::JUSTIFICATION, juce::Justification (9) },
                                   { Text::BORDERS, juce::BorderSize<float>() } };
        };
        auto kinds = [] (std::uint32_t index) {
            return AttributeListSet { { { Kind::KIND_FONT, makeOptionalFontBySizeIndexOrDefault (index) },
                                        { Kind::KIND_COLOUR, juce::Colour (0xcc7fcb4b) } },
                                      { { Kind::KIND_FONT, makeOptionalFontBySizeIndexOrDefault (index) },
                                        { Kind::KIND_COLOUR, juce::Colour (0xff7fcb4b) } } };
        };
        styles.setList ("messageTextStyle", text (4, 0xb2ffffff));
        styles.setSet ("messageTextKinds", kinds (4));
        styles.setList ("hintTextStyle", text (2, 0xff878889));
        styles.setSet ("hintTextKinds", kinds (2));

        constexpr auto message = ServiceDomain::Message;
        const auto& provider = services.getProvider();
        for (const auto* name : { "EventFactory", "DirectEventFactory" })
        {
            auto& factory = static_cast<CollectingEventFactory&> (
                services.getQueue().addTaskFactory (std::make_unique<CollectingEventFactory> (services.getDispatcher())));
            provider.addServiceRef<EventFactory> (message, factory, juce::Identifier (name));
            (factories[0] == nullptr ? factories[0] : factories[1]) = &factory;
        }

        dialogs = &provider.addService (ServiceDomain::Editor, std::make_unique<Dialogs> (provider));
        root.setBounds (0, 0, 500, 335);
        root.setVisible (true);
        beneath.setBounds (root.getLocalBounds());
        root.addAndMakeVisible (beneath);
        layer = std::make_unique<BwComponent> (provider);
        layer->setBounds (root.getLocalBounds());
        layer->setInterceptsMouseClicks (false, true);
        root.addAndMakeVisible (*layer);
    }

    ~DialogFixture()
    {
        // The editor deletes its children (the layer among them) before its
        // services go.
        layer.reset();
    }

    void initialize() { dialogs->initialize (*layer); }

    // Posts an error through the message domain's factory and delivers it.
    void postError (const juce::String& text)
    {
        factories[0]->post (StringEvent (EventId::Error, text));
        services.deliverEvents();
    }

    // The dialogs open on the layer, latest last.
    int getNumOpen() const { return layer != nullptr ? layer->getNumChildComponents() : 0; }
    juce::Component* getOverlay (int index) const { return layer->getChildComponent (index); }

    EditorTestServices services;
    CollectingEventFactory* factories[2] {};
    Dialogs* dialogs = nullptr;
    juce::Component root;
    juce::Component beneath;
    std::unique_ptr<BwComponent> layer;
};
} // namespace lullspan::test
