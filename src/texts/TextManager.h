#pragma once

#include "texts/TextSource.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace lullspan
{
class TextEntry;

/** A store of named user texts that binds its registered entries to the texts
    read from a source. */
class TextManager
{
public:
    virtual ~TextManager() = default;

    /** Stores the source and the debug flag, reads the texts and marks the
        manager loaded. */
    virtual void setSource (const TextSource& source, bool debugMode) = 0;

    virtual bool isLoaded() const = 0;
    virtual bool isDebugMode() const = 0;
    virtual TextSource getSource() const = 0;

    /** Adds an entry (which must outlive the manager) and binds it at once. */
    virtual void registerEntry (TextEntry* entry) = 0;

    /** The registered entries in registration order (a copy). */
    virtual std::vector<TextEntry*> getEntries() const = 0;

    /** Reads a texts file source again and rebinds every entry; other sources
        are read only once. */
    virtual void reload() = 0;

    /** Compares the texts with the registered entries and their declared
        placeholder names; appends what disagrees to the error list. True when
        loaded and nothing was added. */
    virtual bool verify() = 0;

    /** Messages of the last reload, of resolving references and of every
        verification since. */
    virtual juce::StringArray getErrors() const = 0;
};
} // namespace lullspan
