/*
 * Holds the main menu's fillers in twelve fixed sections, each kept in the order its fillers were
 * added, plus twelve matching header titles. An out-of-range section index is ignored when adding
 * and yields an empty list when reading.
 */
#include "ui/menu/MainMenuBuilder.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
const juce::StringArray& MainMenuBuilder::getSectionTitles()
{
    // One title per section, in the same order as the section numbers; the twelfth section has no
    // header.
    static const juce::StringArray titles { "MIDI",
                                            "MIDI & AUDIO TRIGGER",
                                            "PRESET",
                                            "PRESET LIBRARY",
                                            "NOISE & REVERB FILES",
                                            "DRUVEK & TRANSIENT FILES",
                                            "SCALING",
                                            "SETTINGS",
                                            "HELP",
                                            "ADMIN: SETUP",
                                            "ADMIN: PACKS",
                                            "" };
    return titles;
}

void MainMenuBuilder::addToSection (int section, const Filler& filler)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (section < 0 || section >= numSections)
        return;
    sections[(std::size_t) section].push_back (filler);
}

const std::vector<MainMenuBuilder::Filler>& MainMenuBuilder::getSection (int section) const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // A shared empty list lets callers loop over an invalid section without checking it first.
    static const std::vector<Filler> none;
    if (section < 0 || section >= numSections)
        return none;
    return sections[(std::size_t) section];
}
} // namespace lullspan
