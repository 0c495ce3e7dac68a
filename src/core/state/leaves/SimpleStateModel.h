#pragma once

#include "core/state/leaves/DirectSimpleStateModelModifier.h"
#include "core/state/leaves/LeafValueTraits.h"
#include "core/state/leaves/SimpleStateModelModificationModifier.h"
#include "core/state/model/StateModel.h"

#include <memory>
#include <utility>

namespace lullspan
{
template <typename T, typename U>
class SimpleStateModelDescriptor;

// A leaf of the state tree holding one value of type T (bool, int, float,
// juce::String or an enumeration). Its value changes only through its
// current modifier; the derived parameter states add a default, a text
// converter and the ValueAdapter face.
template <typename T>
class SimpleStateModel : public StateModel
{
public:
    using ValueType = T;

    template <typename F>
    using SimpleStateFunctionListener = StateModel::FunctionListener<F>;

    SimpleStateModel() : storedValue {}, direct (*this) {}
    explicit SimpleStateModel (T initial) : storedValue (std::move (initial)), direct (*this) {}

    ~SimpleStateModel() override { releaseInstalledModifier(); }

    // The current value. Audio-side readers load it directly.
    const T& getValue() const noexcept { return storedValue; }

    // The current modifier as the leaf modifier it always is.
    SimpleStateModelModifier<T>& getLeafModifier()
    {
        return static_cast<SimpleStateModelModifier<T>&> (getModifier());
    }

    // Sets the value through the current modifier.
    void setValue (T newValue, StateUpdateContext context = {})
    {
        getLeafModifier().set (std::move (newValue), context);
    }

    StateModelModifier& getDirectModifier() override { return direct; }

    std::unique_ptr<StateModelModifier> createModificationModifier (const ModifierBinding& binding) override
    {
        return std::make_unique<SimpleStateModelModificationModifier<T>> (*this, binding);
    }

    // A leaf only works with leaf modifiers of its own value type.
    bool installModifier (std::unique_ptr<StateModelModifier> modifier) override
    {
        if (modifier != nullptr && dynamic_cast<SimpleStateModelModifier<T>*> (modifier.get()) == nullptr)
            return false;
        return StateModel::installModifier (std::move (modifier));
    }

    // Always a plain leaf holding the value only (no default, converter or
    // adapter of a derived state).
    std::unique_ptr<StateModel> clone() const override
    {
        auto copy = std::make_unique<SimpleStateModel<T>>();
        StateUpdateContext context;
        copy->getDirectModifier().copyFrom (*this, context);
        return copy;
    }

    const TypeDescriptor& getTypeDescriptor() const override;

    // Decides whether a value may be stored, and may bring it into the
    // leaf's range. Every way a value enters goes through it: modifiers,
    // records, variants and documents. A plain leaf refuses only non-finite
    // floats; parameter states add their ranges.
    virtual bool constrainValue (T& candidate) const { return LeafValueTraits<T>::isStorable (candidate); }

    // Stores a value without a modifier and without informing anyone.
    // Documents are decoded into fresh states this way; a live state takes
    // values only through its modifiers.
    void storeQuietly (T newValue)
    {
        if (constrainValue (newValue))
            storedValue = std::move (newValue);
    }

private:
    friend class DirectSimpleStateModelModifier<T>;

    T storedValue;
    DirectSimpleStateModelModifier<T> direct;
};
} // namespace lullspan

#include "core/state/leaves/SimpleStateModelDescriptor.h"

namespace lullspan
{
template <typename T>
const TypeDescriptor& SimpleStateModel<T>::getTypeDescriptor() const
{
    return SimpleStateModelDescriptor<T, typename LeafValueTraits<T>::Primitive>::get();
}
} // namespace lullspan
