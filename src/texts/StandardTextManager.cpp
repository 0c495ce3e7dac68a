/*
 * Keeps the registered entries, the text map, the source and the error list behind stateLock,
 * while reloadLock lets only one reload or source change run at a time. A reload copies what it
 * needs, then reads, parses and resolves the source without stateLock. It then takes stateLock
 * once to swap in the texts and errors and give each entry its new binding. Entries registered
 * later are bound at once against the current texts by bindEntry.
 */
#include "texts/StandardTextManager.h"

#include "texts/TextBinding.h"
#include "texts/TextEntry.h"
#include "texts/TextResolver.h"
#include "texts/TextSourceBytes.h"
#include "texts/TextVerifier.h"
#include "texts/TextsFileParser.h"

namespace lullspan
{
StandardTextManager::StandardTextManager() = default;
StandardTextManager::~StandardTextManager() = default;

void StandardTextManager::setSource (const TextSource& newSource, bool newDebugMode)
{
    const std::lock_guard reloading (reloadLock);

    {
        const std::lock_guard state (stateLock);
        debugMode = newDebugMode;
        source = newSource;
    }

    reloadWhileHoldingReloadLock();
    // Set only after the first read, so the early return for non-file sources in
    // reloadWhileHoldingReloadLock cannot skip that read.
    loaded = true;
}

bool StandardTextManager::isLoaded() const
{
    return loaded;
}

bool StandardTextManager::isDebugMode() const
{
    const std::lock_guard state (stateLock);
    return debugMode;
}

TextSource StandardTextManager::getSource() const
{
    const std::lock_guard state (stateLock);
    return source;
}

void StandardTextManager::registerEntry (TextEntry* entry)
{
    if (entry == nullptr)
        return;

    {
        const std::lock_guard state (stateLock);
        entries.push_back (entry);
    }

    // Outside the block above because bindEntry takes stateLock itself and std::mutex is not
    // recursive.
    bindEntry (*entry);
}

std::vector<TextEntry*> StandardTextManager::getEntries() const
{
    const std::lock_guard state (stateLock);
    return entries;
}

void StandardTextManager::reload()
{
    const std::lock_guard reloading (reloadLock);
    reloadWhileHoldingReloadLock();
}

void StandardTextManager::reloadWhileHoldingReloadLock()
{
    TextSource sourceToRead;
    bool debug = false;
    std::vector<TextEntry*> entriesToBind;

    {
        const std::lock_guard state (stateLock);

        // Only a file can change; built-in and inline texts are read once.
        if (source.kind != TextSource::File && loaded)
            return;

        sourceToRead = source;
        debug = debugMode;
        entriesToBind = entries;
    }

    // Parse and resolve aside; readers keep seeing the previous texts.
    const TextSourceBytes bytes (sourceToRead);
    ParsedTexts parsed;

    // A read error goes into the same list as the parse and resolve messages, and that list
    // replaces errors as a whole.
    if (bytes.getError().isNotEmpty())
        parsed.errors.add (bytes.getError());

    TextsFileParser::parseLines (TextsFileParser::readLines (bytes.getData(), bytes.getSize()), parsed.texts, parsed.errors);

    TextResolver resolver (parsed.texts, parsed.errors);
    std::vector<std::shared_ptr<const TextEntry::Binding>> bindings;
    bindings.reserve (entriesToBind.size());

    // The resolver writes resolved forms back into parsed.texts, so a text referenced by several
    // entries is resolved only once.
    for (auto* entry : entriesToBind)
        bindings.push_back (makeBinding (entry->getId(), parsed.texts, resolver, debug));

    const std::lock_guard state (stateLock);
    texts = std::move (parsed.texts);
    errors = std::move (parsed.errors);

    // Bindings are set while stateLock is held, so verify and bindEntry see either the old texts
    // with the old bindings or the new texts with the new ones.
    for (size_t i = 0; i < entriesToBind.size(); ++i)
        entriesToBind[i]->setBinding (std::move (bindings[i]));
}

bool StandardTextManager::verify()
{
    if (! loaded)
        return false;

    const std::lock_guard state (stateLock);
    const auto messages = TextVerifier::findDisagreements (texts, entries);
    errors.addArray (messages);
    return messages.isEmpty();
}

juce::StringArray StandardTextManager::getErrors() const
{
    const std::lock_guard state (stateLock);
    return errors;
}

void StandardTextManager::bindEntry (TextEntry& entry)
{
    const std::lock_guard state (stateLock);
    // The resolver writes resolved forms into texts and may add to errors, so stateLock covers the
    // whole binding.
    TextResolver resolver (texts, errors);
    entry.setBinding (makeBinding (entry.getId(), texts, resolver, debugMode));
}

juce::String StandardTextManager::resolveText (const juce::String& id)
{
    const std::lock_guard state (stateLock);

    // resolve looks the id up with at, so a missing id is answered here rather than throwing.
    if (texts.find (id) == texts.end())
        return {};

    TextResolver resolver (texts, errors);
    return resolver.resolve (id);
}
} // namespace lullspan
