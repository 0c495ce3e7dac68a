#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The one way the editor opens a link in the user's browser. Link targets
// come from network answers and user files, so only web pages are opened:
// an "http" or "https" URL with a host. Everything else (file:, javascript:,
// mailto:, paths, programs) is refused.
namespace LinkOpener
{
    // Whether the text is an http or https URL with a host.
    bool isOpenable (const juce::String& url);

    // Opens the URL, unchanged, in the browser. On Linux it runs "xdg-open"
    // (found on PATH) with the URL as its only argument: no shell reads it,
    // the browser runs detached from the host and nothing is left to reap.
    // False when the URL is refused or could not be handed over.
    bool open (const juce::String& url);
} // namespace LinkOpener
} // namespace lullspan
