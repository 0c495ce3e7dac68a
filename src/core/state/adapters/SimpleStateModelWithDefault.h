/*
 * Gives a SimpleStateModel<T> leaf the ValueAdapter face, keeping the value it was built with as
 * its fixed default and sharing one text converter between states.
 */
#pragma once

#include "core/state/adapters/ValueAdapter.h"
#include "core/state/leaves/SimpleStateModel.h"

#include <memory>
#include <utility>

namespace lullspan
{
// A parameter leaf: a SimpleStateModel<T> with a fixed default value, a
// shared text converter and the ValueAdapter face.
template <typename T, typename Converter>
class SimpleStateModelWithDefault : public SimpleStateModel<T>, public ValueAdapter
{
public:
    // Bases are built before members, so SimpleStateModel copies defaultVal before
    // constructionDefault moves it. The converter must not be null.
    SimpleStateModelWithDefault (T defaultVal, std::shared_ptr<const Converter> textConverter)
        : SimpleStateModel<T> (defaultVal), constructionDefault (std::move (defaultVal)), sharedConverter (std::move (textConverter))
    {
        jassert (sharedConverter != nullptr);
    }

    const T& getDefaultValue() const noexcept { return constructionDefault; }
    const Converter& getConverter() const noexcept { return *sharedConverter; }
    const std::shared_ptr<const Converter>& getSharedConverter() const noexcept { return sharedConverter; }

    SimpleStateModelWithDefault& asStateWithDefault() noexcept { return *this; }

    std::unique_ptr<StateListener> createValueAdapterListener (bool callNow, ValueCallback callback) override
    {
        ValueAdapter& adapter = *this;
        // The listener keeps a copy of the callback and a reference to this adapter, so this state
        // must outlive it.
        auto listener = this->createFunctionListener ([&adapter, callback] (StateUpdateContext context)
                                                      { callback (adapter, context); });
        // The immediate call gets a new context of the default kind, not one from a real change.
        if (callNow)
            callback (adapter, StateUpdateContext (this->getDefaultKind()));
        return listener;
    }

    StateModel& getStateModel() override { return *this; }

protected:
    // The context a setting operation hands to the modifier.
    StateUpdateContext settingContext (const StateUpdateContext& context) const noexcept
    {
        return this->withDefaultKind (context);
    }

private:
    T constructionDefault;
    std::shared_ptr<const Converter> sharedConverter;
};
} // namespace lullspan
