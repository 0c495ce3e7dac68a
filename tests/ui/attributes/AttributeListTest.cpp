/*
 * Checks how an AttributeList is built from entries and merged, and how a Configurable holder
 * keeps a set of lists with one selected for reads and writes. Entries resolve in order, so the
 * outcome of references and duplicates depends on position. CountingConfigurable counts the
 * holder's two notification hooks. Tests zero the counters after setup so that only the call under
 * test is counted, because replaceLists itself already sends stylesChanged.
 */
#include "ui/attributes/Configurable.h"
#include "ui/attributes/kinds/BackgroundElementAttributes.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::AttributeListTest
{
namespace
{
using BG = BackgroundElementAttributes;

// Opaque ARGB colours shared by the tests; a colour read that finds nothing comes back with
// getARGB() of 0, which none of these equal.
const juce::Colour red (0xffff0000), blue (0xff0000ff), green (0xff00ff00), white (0xffffffff);

// Counts the notifications of the holder.
struct CountingConfigurable : Configurable
{
    // Counts index notifications; the tests expect one only when the selected index really moves.
    void styleIndexChanged() override { ++indexChanges; }
    // Counts notifications that the lists or a value in them changed.
    void stylesChanged() override { ++styleChanges; }

    int indexChanges = 0;
    int styleChanges = 0;
};

// One construction case: the entries fed to the AttributeList constructor and the list they must
// produce, with name labelling failures through SCOPED_TRACE.
struct EntryCase
{
    const char* name;
    std::vector<AttributeEntry> entries;
    AttributeList expected;
};

// Entries resolve front to back. A sameAsAttribute entry copies the value its referenced id
// already has, a reference to an id not yet present gives an empty value, and a later entry for an
// id already in the list is dropped. In the first case ON copies red from NORMAL and the later
// NORMAL blue is dropped. In the chain case OVER becomes red, and DOWN copies OVER's already
// resolved red.
TEST (AttributeLists, BuildingFromEntries)
{
    const EntryCase cases[] = {
        { "same as an earlier entry; a later duplicate is dropped",
          { { BG::NORMAL, red }, AttributeEntry::sameAsAttribute (BG::ON, BG::NORMAL), { BG::NORMAL, blue } },
          { { BG::NORMAL, red }, { BG::ON, red } } },
        { "same as a later entry stays empty",
          { AttributeEntry::sameAsAttribute (BG::ON, BG::NORMAL), { BG::NORMAL, red } },
          { { BG::ON.getId(), AttributeValue() }, { BG::NORMAL, red } } },
        { "duplicate ids keep the first",
          { { BG::OVER, green }, { BG::OVER, white }, { BG::OVER, red } },
          { { BG::OVER, green } } },
        { "chains of references",
          { { BG::NORMAL, red }, AttributeEntry::sameAsAttribute (BG::OVER, BG::NORMAL),
            AttributeEntry::sameAsAttribute (BG::DOWN, BG::OVER) },
          { { BG::NORMAL, red }, { BG::OVER, red }, { BG::DOWN, red } } },
        { "a reference to an id the list lacks",
          { AttributeEntry::sameAsAttribute (BG::DISABLED, BG::ON_DOWN) },
          { { BG::DISABLED.getId(), AttributeValue() } } },
        { "a referring entry after its own duplicate is dropped",
          { { BG::ON, blue }, { BG::NORMAL, red }, AttributeEntry::sameAsAttribute (BG::ON, BG::NORMAL) },
          { { BG::ON, blue }, { BG::NORMAL, red } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (AttributeList (c.entries), c.expected);
    }
}

// The forward reference stays an empty value, so reading ON as a colour gives the default with
// ARGB 0 rather than red.
TEST (AttributeLists, AReferenceToALaterEntryReadsAsTheDefault)
{
    Configurable c;
    c.replaceLists ({ AttributeList { AttributeEntry::sameAsAttribute (BG::ON, BG::NORMAL), { BG::NORMAL, red } } });
    EXPECT_EQ (c.getAttribute (BG::ON).getARGB(), 0u);
    EXPECT_EQ (c.getAttribute (BG::NORMAL), red);
}

// merged returns a new list in which override values replace base values with the same id, and ids
// found only in the overrides are added: NORMAL stays red, OVER becomes green and DOWN is added as
// white. Neither input changes.
TEST (AttributeLists, MergeLaysTheOverridesOverACopyOfTheBase)
{
    const AttributeList base { { BG::NORMAL, red }, { BG::OVER, blue } };
    const AttributeList overrides { { BG::OVER, green }, { BG::DOWN, white } };

    EXPECT_EQ (AttributeList::merged (base, overrides),
               (AttributeList { { BG::NORMAL, red }, { BG::OVER, green }, { BG::DOWN, white } }));
    EXPECT_EQ (base, (AttributeList { { BG::NORMAL, red }, { BG::OVER, blue } }));
    EXPECT_EQ (overrides, (AttributeList { { BG::OVER, green }, { BG::DOWN, white } }));

    // Whatever the kinds: an empty or other-kind override replaces the value.
    AttributeList clearing;
    // An empty value still replaces red; it is not skipped as "no override".
    clearing.set (BG::NORMAL.getId(), AttributeValue());
    // A bool under a colour id replaces the colour, so OVER then reads as the colour default.
    clearing.set (BG::OVER.getId(), AttributeValue (true));
    const auto cleared = AttributeList::merged (base, clearing);
    // Both overrides hit existing ids, so nothing is added or lost.
    EXPECT_EQ (cleared.size(), 2);
    EXPECT_TRUE (cleared.find (BG::NORMAL.getId())->isEmpty());
    EXPECT_EQ (cleared.get (BG::OVER).getARGB(), 0u);
}

// A default holder starts with one empty list selected at index 0, and its registry is the very
// object baseAttributeRegistry returns, compared by address.
TEST (AttributeLists, AFreshHolderHasOneEmptyListAtIndexZero)
{
    const Configurable c;
    ASSERT_EQ (c.getLists().size(), 1u);
    EXPECT_TRUE (c.getLists()[0].isEmpty());
    EXPECT_EQ (c.getSelectedIndex(), 0);
    EXPECT_EQ (&c.getAttributeRegistry(), &baseAttributeRegistry());
}

// Writing a colour where a bool is stored replaces that entry in place. The list still holds one
// entry, and the write sends one stylesChanged and no index change.
TEST (AttributeLists, SettingOverAnotherKindReplacesTheEntryAndNotifiesOnce)
{
    CountingConfigurable c;
    AttributeList list;
    list.set (BG::NORMAL.getId(), AttributeValue (true));
    c.replaceLists ({ list });
    // replaceLists already counted a style change; reset so only setAttribute is measured.
    c.styleChanges = 0;

    c.setAttribute (BG::NORMAL, red);

    EXPECT_EQ (c.getAttribute (BG::NORMAL), red);
    EXPECT_EQ (c.styleChanges, 1);
    EXPECT_EQ (c.indexChanges, 0);
    EXPECT_EQ (c.getSelectedList().size(), 1);
}

// Reads and writes act on the selected list only: green written while index 1 is selected lands in
// list 1, so list 0 reads OVER as the default.
TEST (AttributeLists, ReadsAndWritesUseTheSelectedList)
{
    CountingConfigurable c;
    c.replaceLists ({ AttributeList { { BG::NORMAL, red } }, AttributeList { { BG::NORMAL, blue } } });
    c.setSelectedIndex (1);
    EXPECT_EQ (c.getAttribute (BG::NORMAL), blue);

    c.setAttribute (BG::OVER, green);
    c.setSelectedIndex (0);
    EXPECT_EQ (c.getAttribute (BG::NORMAL), red);
    EXPECT_EQ (c.getAttribute (BG::OVER).getARGB(), 0u);
    EXPECT_EQ (c.getLists()[1].get (BG::OVER), green);
}

// replaceLists keeps the selected index while the new set still has that many lists and otherwise
// falls back to 0. It always sends one stylesChanged, and it sends styleIndexChanged only when the
// index moved. For example, 3 lists at index 2 replaced by 1 list leaves index 2 out of range, so
// the index drops to 0 with one index notification.
TEST (AttributeLists, ReplacingListsKeepsAValidIndexAndNotifies)
{
    struct Case
    {
        const char* name;
        int listsBefore, indexBefore, listsAfter;
        int indexAfter, indexChanges;
    };
    const Case cases[] = {
        { "index beyond the new lists falls back to 0", 3, 2, 1, 0, 1 },
        { "index 0 stays", 3, 0, 1, 0, 0 },
        { "an index the new lists have stays", 3, 1, 2, 1, 0 },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        CountingConfigurable c;
        c.replaceLists (AttributeListSet (static_cast<std::size_t> (k.listsBefore)));
        c.setSelectedIndex (k.indexBefore);
        // Setup sent notifications; zero both counters before the replacement under test.
        c.indexChanges = c.styleChanges = 0;

        c.replaceLists (AttributeListSet (static_cast<std::size_t> (k.listsAfter)));
        EXPECT_EQ (c.getSelectedIndex(), k.indexAfter);
        EXPECT_EQ (c.getLists().size(), static_cast<std::size_t> (k.listsAfter));
        EXPECT_EQ (c.indexChanges, k.indexChanges);
        EXPECT_EQ (c.styleChanges, 1);
    }
}

// Selecting the index already selected sends nothing; moving from 0 to 1 sends exactly one index
// notification and no style notification.
TEST (AttributeLists, SelectingTheSameIndexNotifiesNothing)
{
    CountingConfigurable c;
    c.replaceLists (AttributeListSet (2));
    c.indexChanges = c.styleChanges = 0;
    c.setSelectedIndex (0);
    EXPECT_EQ (c.indexChanges, 0);
    c.setSelectedIndex (1);
    EXPECT_EQ (c.indexChanges, 1);
    EXPECT_EQ (c.styleChanges, 0);
}
} // namespace
} // namespace lullspan::AttributeListTest
