#pragma once

#include "core/services/Deletable.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace lullspan
{
// Carries one value of a change across a dispatcher and between the two
// state copies without allocating. Alternatives by index:
//   0 empty, 1 int (bool leaves as 0/1, enumerations), 2 float,
//   3 a plain Deletable pointer handed to a disposer (never deleted here),
//   4 a type-erased shared pointer (released when replaced, reset or destroyed),
//   5 a text on its way to a disposer (released when replaced, reset or
//     destroyed; moving a text in or out allocates nothing).
// After reset the variant holds nothing at all (index -1).
class ModificationValueVariant
{
public:
    enum Alternative
    {
        noValue = -1,
        emptyAlternative = 0,
        intAlternative = 1,
        floatAlternative = 2,
        pointerAlternative = 3,
        sharedAlternative = 4,
        textAlternative = 5
    };

    ModificationValueVariant() noexcept = default;
    explicit ModificationValueVariant (int value) noexcept { setInt (value); }
    explicit ModificationValueVariant (float value) noexcept { setFloat (value); }
    explicit ModificationValueVariant (Deletable* object) noexcept { setPointer (object); }
    explicit ModificationValueVariant (std::shared_ptr<void> object) noexcept { setShared (std::move (object)); }

    int index() const noexcept { return alternative; }

    void setEmpty() noexcept;
    void setInt (int value) noexcept;
    void setFloat (float value) noexcept;
    void setPointer (Deletable* object) noexcept;
    void setShared (std::shared_ptr<void> object) noexcept;
    // Takes the text out of the caller's variable.
    void setText (juce::String&& text) noexcept;

    // Destroys the held alternative and leaves the variant without a value.
    void reset() noexcept;

    // The held value of the alternative, or nothing when another one is held.
    std::optional<int> getInt() const noexcept;
    std::optional<float> getFloat() const noexcept;
    Deletable* getPointer() const noexcept;
    const std::shared_ptr<void>& getShared() const noexcept { return shared; }
    // The held text, or null when another alternative is held.
    const juce::String* getText() const noexcept { return alternative == textAlternative ? &text : nullptr; }
    // Moves the held text out (an empty text when another one is held); the
    // variant then holds nothing.
    juce::String takeText() noexcept;

private:
    int alternative = emptyAlternative;
    int intValue = 0;
    float floatValue = 0.0f;
    Deletable* pointer = nullptr;
    std::shared_ptr<void> shared;
    juce::String text;
};
} // namespace lullspan
