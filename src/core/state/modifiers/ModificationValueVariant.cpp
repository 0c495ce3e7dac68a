/*
 * Keeps the variant as plain fields plus an index: every setter resets first, so only the newly
 * chosen alternative holds a resource, and each getter checks the index before answering.
 */
#include "core/state/modifiers/ModificationValueVariant.h"

namespace lullspan
{
void ModificationValueVariant::setEmpty() noexcept
{
    reset();
    alternative = emptyAlternative;
}

void ModificationValueVariant::setInt (int value) noexcept
{
    reset();
    intValue = value;
    alternative = intAlternative;
}

void ModificationValueVariant::setFloat (float value) noexcept
{
    reset();
    floatValue = value;
    alternative = floatAlternative;
}

void ModificationValueVariant::setPointer (Deletable* object) noexcept
{
    reset();
    pointer = object;
    alternative = pointerAlternative;
}

void ModificationValueVariant::setShared (std::shared_ptr<void> object) noexcept
{
    reset();
    shared = std::move (object);
    alternative = sharedAlternative;
}

void ModificationValueVariant::setText (juce::String&& newText) noexcept
{
    reset();
    text = std::move (newText);
    alternative = textAlternative;
}

juce::String ModificationValueVariant::takeText() noexcept
{
    juce::String taken;
    // The text is moved out only while it is the current alternative; reset then leaves the
    // variant at noValue whatever it held, returning an empty text otherwise.
    if (alternative == textAlternative)
        taken = std::move (text);
    reset();
    return taken;
}

void ModificationValueVariant::reset() noexcept
{
    // Moving out first keeps the variant consistent if the released object's
    // destructor looks at it.
    auto released = std::move (shared);
    shared.reset();
    // The moved-out shared object and text are destroyed when the function returns, after pointer
    // and index are already cleared.
    const auto releasedText = std::move (text);
    pointer = nullptr;
    alternative = noValue;
}

std::optional<int> ModificationValueVariant::getInt() const noexcept
{
    // Reset never clears intValue, so this check hides stale numbers: after setInt (3) then
    // setFloat (1.0f), getInt gives nothing.
    if (alternative != intAlternative)
        return std::nullopt;
    return intValue;
}

std::optional<float> ModificationValueVariant::getFloat() const noexcept
{
    if (alternative != floatAlternative)
        return std::nullopt;
    return floatValue;
}

Deletable* ModificationValueVariant::getPointer() const noexcept
{
    return alternative == pointerAlternative ? pointer : nullptr;
}
} // namespace lullspan
