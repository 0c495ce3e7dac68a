/*
 * Opens the editor's dialogs on one layer component and shows error events as dialogs. initialize
 * takes the layer, sets the default link opener, registers for Error events and releases the
 * events that the collecting factories held. Deleting the layer sets `closing` and turns
 * collecting back on, and from then on canOpen refuses every new dialog. Every dialog is created
 * with new, given the link opener by prepare and its provider and parent by place, and then
 * opened. openWithCallback then shows it, or calls back with -1 and deletes it when it cannot be
 * shown.
 */
#include "screens/dialogs/Dialogs.h"

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
#include "core/events/Event.h"
#include "core/util/MessageThreadCheck.h"
#include "screens/dialogs/ConfirmDialog.h"
#include "screens/dialogs/MultiMessageDialog.h"
#include "screens/links/LinkOpener.h"
#include "texts/Texts.h"
#include "ui/text/EscapeMarkup.h"

namespace lullspan
{
namespace
{
    constexpr int dialogWidth = 416;
    constexpr int oneLineHeight = 150;
    constexpr int withHintHeight = 164;
    constexpr int errorHeight = 400;

    // These names select the two event factories in the Message domain whose held events
    // setCollecting switches on and off.
    const juce::Identifier& eventFactoryName()
    {
        static const juce::Identifier name ("EventFactory");
        return name;
    }

    const juce::Identifier& directEventFactoryName()
    {
        static const juce::Identifier name ("DirectEventFactory");
        return name;
    }

    // place fills the fields that openWithCallback checks; leaving them unset makes it report -1
    // and delete the dialog.
    template <typename DialogType>
    DialogType& place (DialogType& dialog, const ServiceProvider& provider, juce::Component* layer)
    {
        dialog.provider = &provider;
        dialog.parent = layer;
        return dialog;
    }
} // namespace

Dialogs::Dialogs (const ServiceProvider& p) : ServiceProviderCarrier (p), EventResponder (p, ServiceDomain::Editor)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
}

Dialogs::~Dialogs()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The responder part unregisters itself; the layer may outlive the service.
    if (layer != nullptr)
        layer->removeComponentListener (this);
}

void Dialogs::initialize (juce::Component& newLayer)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // An empty URL is ignored rather than passed to the browser.
    urlOpener = [] (const juce::String& url)
    {
        if (url.isNotEmpty())
            LinkOpener::open (url);
    };
    // A second initialize stops listening to the old layer, so deleting it no longer sets
    // `closing`.
    if (layer != nullptr)
        layer->removeComponentListener (this);
    layer = &newLayer;
    // Clearing `closing` lets dialogs open again on a layer that replaces a deleted one.
    closing = false;
    if (auto* eventDispatcher = getDispatcher())
        eventDispatcher->addResponder (this, EventId::Error);
    newLayer.addComponentListener (this);
    // Held events are released last, after the responder is registered and the layer is set.
    setCollecting (false);
}

void Dialogs::prepare (AbstractDialog& dialog) const
{
    dialog.urlOpener = urlOpener;
}

void Dialogs::showMessage (const juce::String& title, const juce::String& message, const juce::String& hint,
                           const juce::String& button)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (! canOpen())
        return;
    // A hint made only of white space counts as empty and gets the 150-pixel height instead of
    // 164.
    const int height = hint.trim().isEmpty() ? oneLineHeight : withHintHeight;
    auto* dialog = new MessageDialog (dialogWidth, height, title, juce::StringArray (button), message, hint);
    prepare (*dialog);
    place (*dialog, getServiceProvider(), layer.getComponent()).open();
}

void Dialogs::confirmOpenWebsite (const juce::String& title, const juce::URL& url)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (! canOpen())
        return;
    const auto prompt = Texts::instance().dialogVisitWebsitePrompt.getTextWithReplacements ({ { "url", promptAddress (url) } });
    // "OK" is index 0, the only index the callback acts on; "Cancel" (1) and -1 do nothing.
    auto* dialog = new ConfirmDialog (dialogWidth, withHintHeight, title, juce::StringArray ("OK", "Cancel"), prompt, {});
    prepare (*dialog);
    place (*dialog, getServiceProvider(), layer.getComponent())
        .openWithCallback (
            [target = url.toString (true), services = &getServiceProvider()] (const int& index)
            {
                if (index == 0)
                    openOrReport (*services, target);
            });
}

void Dialogs::openOrReport (const ServiceProvider& services, const juce::String& url)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // Nothing more happens when the browser opened the link.
    if (LinkOpener::open (url))
        return;
    // With no Dialogs service in the editor domain, the failure is not shown at all.
    if (auto* dialogs = services.findService<Dialogs> (ServiceDomain::Editor))
        dialogs->showLinkFailure (url);
}

void Dialogs::showLinkFailure (const juce::String& url)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The shown address is escaped for the markup, while the copy button keeps the raw URL.
    const auto text = Texts::instance().dialogVisitWebsiteFailed.getTextWithReplacements ({ { "url", escapeMarkup (url) } });
    if (auto* dialog = makeErrorDialog (text, { "OK", MultiMessageDialog::copyCaption() }))
    {
        // Index 1 is the "Copy" caption, so that button copies the URL and the dialog stays open.
        dialog->copyWith (1, url);
        dialog->open();
    }
}

void Dialogs::handleEvent (const Event& event)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (auto* dialog = makeErrorDialog (event.text(), juce::StringArray ("OK")))
        dialog->open();
}

MultiMessageDialog* Dialogs::makeErrorDialog (const juce::String& text, const juce::StringArray& captions)
{
    if (! canOpen())
        return nullptr;
    // Example: "Save failed\nDisk full.\n\nTry again." gives the title "Save failed" and two rows.
    // A text with no newline becomes the whole title, with no rows.
    const auto title = text.upToFirstOccurrenceOf ("\n", false, false);
    const auto rest = text.fromFirstOccurrenceOf ("\n", false, false);
    auto* dialog = new MultiMessageDialog (dialogWidth, errorHeight, title, captions, errorRows (rest));
    prepare (*dialog);
    return &place (*dialog, getServiceProvider(), layer.getComponent());
}

void Dialogs::componentBeingDeleted (juce::Component& component)
{
    // Only the layer given to initialize counts; other watched components are ignored.
    if (&component != layer.getComponent())
        return;
    closing = true;
    setCollecting (true);
}

void Dialogs::setCollecting (bool collecting) const
{
    for (const auto* name : { &eventFactoryName(), &directEventFactoryName() })
    {
        auto* factory = dynamic_cast<CollectingEventFactory*> (
            getServiceProvider().findService<EventFactory> (ServiceDomain::Message, *name));
        if (factory == nullptr)
            continue;
        // True starts holding events, while false releases the held ones without any further
        // setCollecting call.
        if (collecting)
            factory->setCollecting (true);
        else
            factory->flushCollected();
    }
}

// Example: "a\n\nb" gives "a" and "b"; "a\n\n" gives "a" and an empty last row; "a\n\n\nb" gives
// "a" and "\nb".
juce::StringArray Dialogs::errorRows (const juce::String& rest)
{
    juce::StringArray rows;
    if (rest.isEmpty())
        return rows;
    int start = 0;
    for (;;)
    {
        const int blank = rest.indexOf (start, "\n\n");
        if (blank < 0)
            break;
        rows.add (rest.substring (start, blank));
        start = blank + 2;
    }
    rows.add (rest.substring (start));
    return rows;
}

juce::String Dialogs::promptAddress (const juce::URL& url)
{
    // Passing false leaves out the query parameters, which the confirm callback still opens.
    const auto address = url.toString (false);
    // A URL without "//" gives an empty {url} in the prompt.
    if (! address.contains ("//"))
        return {};
    auto shown = address.fromFirstOccurrenceOf ("//", false, false);
    if (shown.startsWith ("www."))
        shown = shown.substring (4);
    return escapeMarkup (shown);
}
} // namespace lullspan
