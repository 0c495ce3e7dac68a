#pragma once

#include "texts/TextManager.h"
#include "texts/TextMap.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace lullspan
{
/** The text manager: reads a texts file source, resolves its texts and binds
    its entries to them.

    Reading an entry is safe on any thread at any time: a reload parses and
    resolves aside and then swaps each entry's whole binding at once. Reloads
    and changes of the source are serialised. */
class StandardTextManager : public TextManager
{
public:
    StandardTextManager();
    ~StandardTextManager() override;

    void setSource (const TextSource& source, bool debugMode) override;
    bool isLoaded() const override;
    bool isDebugMode() const override;
    TextSource getSource() const override;
    void registerEntry (TextEntry* entry) override;
    std::vector<TextEntry*> getEntries() const override;
    void reload() override;
    bool verify() override;
    juce::StringArray getErrors() const override;

    /** Binds one entry to the current texts. */
    void bindEntry (TextEntry& entry);

    /** The resolved text of an id, or an empty text when the texts lack it. */
    juce::String resolveText (const juce::String& id);

private:
    void reloadWhileHoldingReloadLock();

    std::mutex reloadLock;        // one reload or source change at a time
    mutable std::mutex stateLock; // everything below except loaded

    std::vector<TextEntry*> entries;
    TextMap texts;
    TextSource source;
    bool debugMode = false;
    std::atomic<bool> loaded { false };
    juce::StringArray errors;
};
} // namespace lullspan
