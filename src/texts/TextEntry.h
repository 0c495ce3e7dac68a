#pragma once

#include "texts/ReplacementMap.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_set>
#include <vector>

namespace lullspan
{
class TextManager;

/** One named user text. Code reads texts only through entries; the manager
    that owns the entry binds it to the text of its id whenever texts are read.
    Reading is safe from any thread while the manager rebinds. */
class TextEntry
{
public:
    /** A "{name}" in the bound text; start and length count characters. */
    struct Placeholder
    {
        juce::String name;
        int start = 0;
        int length = 0;

        bool operator== (const Placeholder& other) const
        {
            return name == other.name && start == other.start && length == other.length;
        }
    };

    /** What an entry shows; replaced as a whole on every binding. */
    struct Binding
    {
        juce::String text;
        bool found = false;
        std::vector<Placeholder> placeholders;
    };

    /** Registers the entry with its manager, which binds it at once. The
        declared names are the placeholders that the code using this entry
        fills in. The manager must be fully constructed as a TextManager. */
    TextEntry (TextManager& owner, const char* id, std::unordered_set<juce::String> declaredNames = {});

    TextEntry (const TextEntry&) = delete;
    TextEntry& operator= (const TextEntry&) = delete;

    /** The bound text; empty until bound (or "#" and the id in debug mode). */
    juce::String getText() const { return currentBinding()->text; }

    /** The bound text with every placeholder whose name is in the map replaced
        by its value; other placeholders stay as written. */
    juce::String getTextWithReplacements (const ReplacementMap& values) const;

    /** Whether the id was defined by the source at the last binding. */
    bool isFound() const { return currentBinding()->found; }

    /** The placeholders of the bound text, in text order. */
    std::vector<Placeholder> getPlaceholders() const { return currentBinding()->placeholders; }

    const juce::String& getId() const { return id; }
    const std::unordered_set<juce::String>& getDeclaredNames() const { return declaredNames; }
    TextManager& getManager() const { return manager; }

    /** Replaces what the entry shows. Called by its manager. */
    void setBinding (std::shared_ptr<const Binding> newBinding);

private:
    std::shared_ptr<const Binding> currentBinding() const;

    TextManager& manager;
    const juce::String id;
    const std::unordered_set<juce::String> declaredNames;
    std::shared_ptr<const Binding> binding;
};
} // namespace lullspan
