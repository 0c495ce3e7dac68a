#pragma once

#include "screens/dialogs/AbstractDialog.h"

#include <functional>

namespace lullspan
{
// The opener's side of a concrete dialog: where it is shown, with which
// services, and the callback that receives its result (a button index, or -1
// when it went away without a click).
template <typename Result>
class DialogCallbackHandler
{
public:
    using Callback = std::function<void (const Result&)>;

    virtual ~DialogCallbackHandler() = default;

    // Stores the callback, brings the parent to the front without taking the
    // focus, and shows the dialog there. Without a parent nothing can show
    // it: the callback gets the "no click" result and the dialog goes.
    virtual void openWithCallback (Callback newCallback)
    {
        callback = std::move (newCallback);
        if (parent == nullptr || provider == nullptr || dialog == nullptr)
        {
            jassertfalse;
            if (callback)
            {
                const auto call = callback;
                call (Result (-1));
            }
            delete dialog;
            return;
        }
        parent->toFront (false);
        dialog->show (*provider, parent);
    }

    const ServiceProvider* provider = nullptr;
    juce::Component* parent = nullptr;
    AbstractDialog* dialog = nullptr;
    Callback callback;
};
} // namespace lullspan
