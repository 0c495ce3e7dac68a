#pragma once

#include "core/events/EventResponder.h"
#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lullspan
{
class AbstractDialog;
class MultiMessageDialog;

// The editor's dialogs ("Dialogs", editor domain, one per editor): it knows
// the dialog layer of the main screen, gives every dialog the link opener,
// shows error events as error dialogs and opens the message and website
// dialogs. Until the layer is given, and again after it is deleted, error
// events are held by the event factories for the next editor.
// Message thread only.
class Dialogs : public ServiceProviderCarrier, public Service, public EventResponder, public juce::ComponentListener
{
public:
    explicit Dialogs (const ServiceProvider& provider);
    ~Dialogs() override;

    // Takes the layer, listens for errors and releases the errors held so far.
    void initialize (juce::Component& layer);

    // Gives the dialog the service's link opener.
    void prepare (AbstractDialog& dialog) const;

    // A message with one button; taller when the hint holds more than
    // white space. Nothing opens once the layer is gone.
    void showMessage (const juce::String& title, const juce::String& message, const juce::String& hint,
                      const juce::String& button);

    // Asks before the URL (with its query parameters) opens in the browser.
    // Nothing opens once the layer is gone.
    void confirmOpenWebsite (const juce::String& title, const juce::URL& url);

    // Every link the user asked to open goes here: it opens in the browser,
    // or, when no browser can be started, the editor's dialogs (looked up
    // now, as a question may outlive them) show showLinkFailure.
    static void openOrReport (const ServiceProvider& services, const juce::String& url);

    // Says that the page cannot be opened, with its address as written for
    // the user to copy, and "OK" and "Copy" (the address, unescaped, to the
    // clipboard). Nothing opens once the layer is gone.
    void showLinkFailure (const juce::String& url);

    // An error event: a dialog titled with the first line, one row per
    // paragraph of the rest.
    void handleEvent (const Event& event) override;

    // The layer goes: errors are held again.
    void componentBeingDeleted (juce::Component& component) override;

    // The rows of an error text: the paragraphs after the first line, split
    // at blank lines ("\n\n"). Quote characters have no meaning.
    static juce::StringArray errorRows (const juce::String& rest);
    // The prompt's {url}: the address after "//", without a leading "www.",
    // escaped for the text's markup.
    static juce::String promptAddress (const juce::URL& url);

    bool isClosing() const noexcept { return closing; }
    juce::Component* getLayer() const noexcept { return layer.getComponent(); }

    // Opens links; the browser by default.
    std::function<void (const juce::String&)> urlOpener;

private:
    // An error dialog for the text, placed and prepared but not open; null
    // once the layer is gone.
    MultiMessageDialog* makeErrorDialog (const juce::String& text, const juce::StringArray& captions);
    bool canOpen() const noexcept { return ! closing && layer != nullptr; }
    void setCollecting (bool collecting) const;

    bool closing = false;
    juce::Component::SafePointer<juce::Component> layer;
};
} // namespace lullspan
