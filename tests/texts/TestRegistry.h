#pragma once

#include "texts/StandardTextManager.h"
#include "texts/TextEntry.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace lullspan::test
{
/** A text manager of its own with entries made on demand, so tests do not
    touch the process-wide registry. Entries die before their manager. */
class TestRegistry
{
public:
    TextEntry& add (const char* id, std::unordered_set<juce::String> names = {})
    {
        entries.push_back (std::make_unique<TextEntry> (manager, id, std::move (names)));
        return *entries.back();
    }

    TextEntry& entry (const juce::String& id)
    {
        for (auto& e : entries)
            if (e->getId() == id)
                return *e;

        add (id.toRawUTF8());
        return *entries.back();
    }

    void loadInline (const juce::String& texts, bool debugMode = false)
    {
        manager.setSource ({ TextSource::Inline, texts }, debugMode);
    }

    StandardTextManager manager;

private:
    std::vector<std::unique_ptr<TextEntry>> entries;
};
} // namespace lullspan::test
