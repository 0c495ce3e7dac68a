#pragma once

#include "texts/TextSource.h"

#include <juce_core/juce_core.h>

#include <cstddef>

namespace lullspan
{
/** The bytes of a text source. A texts file that cannot be read gives the
    built-in texts and a message saying so. */
class TextSourceBytes
{
public:
    /** Largest texts file that is read; the built-in texts are a tenth of it. */
    static constexpr size_t maxFileBytes = 1024 * 1024;

    explicit TextSourceBytes (const TextSource& source);

    const void* getData() const { return data; }
    size_t getSize() const { return size; }

    /** Empty, or the message about falling back to the built-in texts. */
    const juce::String& getError() const { return error; }

    TextSourceBytes (const TextSourceBytes&) = delete;
    TextSourceBytes& operator= (const TextSourceBytes&) = delete;

private:
    void useBuiltInTexts();
    bool readFile (const juce::String& path);

    juce::MemoryBlock storage;
    const void* data = nullptr;
    size_t size = 0;
    juce::String error;
};
} // namespace lullspan
