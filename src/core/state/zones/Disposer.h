#pragma once

#include "core/services/Deletable.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace lullspan
{
// Drops references in the right place: objects made on the message thread
// must not be freed on the audio thread.
class Disposer
{
public:
    virtual ~Disposer() = default;

    // Takes care of one shared reference to an object.
    virtual void dispose (std::shared_ptr<void>& object) = 0;

    // Takes care of deleting an object (nothing for null).
    virtual void dispose (Deletable* object) = 0;

    // Takes care of the text's reference to its characters, taking it out of
    // the caller's variable. Here: released at once.
    virtual void dispose (juce::String& text) { const auto released = std::move (text); }
};
} // namespace lullspan
