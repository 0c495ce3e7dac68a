/*
 * Tests that ValueTreeEncoder turns a described Item into a juce::ValueTree and that
 * ValueTreeDecoder reads it back. Descriptors are built once as function statics: a class
 * descriptor for Inner, a projection that stores Level as a float, and an Item descriptor with a
 * transient cache member and an optional two-version history with a converter. The fixture shares
 * one settings object between encoder and decoder, so messages and the damage flag build up across
 * all calls in a test. Most tests edit an encoded tree to check the messages, the values left
 * behind, version conversion and clamping.
 */
#include "core/documents/tree/ValueTreeDecoder.h"
#include "core/documents/tree/ValueTreeEncoder.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/state/descriptors/ClassDescriptorBuilder.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"
#include "core/state/descriptors/ProjectionTypeDescriptor.h"
#include "core/state/descriptors/VersionedTypeDescriptorBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::ValueTreeTranscoderTest
{
namespace
{

// A level held in a small model, written as a float primitive.
struct Level
{
    // The default of 0 matters: a projected leaf with no stored value decodes into a zero
    // temporary, and that zero ends up here.
    float amount = 0.0f;
};

const ProjectionTypeDescriptor<Level, float>& levelDescriptor()
{
    // The getter copies amount into the float that is written, and the setter copies a decoded
    // float back into the model.
    static const ProjectionTypeDescriptor<Level, float> descriptor ([] (Level* m, float* v) { *v = m->amount; },
                                                                    [] (float* v, Level* m) { m->amount = *v; });
    return descriptor;
}

struct Inner
{
    // These defaults (7, true) are what the tests expect when an Inner field is missing from the
    // tree.
    int count = 7;
    bool active = true;
};

struct Item
{
    // Each default differs from changedItem, so a test can tell a value that was kept from one
    // that was decoded.
    juce::String title { "untitled" };
    bool active = true;
    int count = 3;
    float ratio = 0.25f;
    Level level;
    Inner inner;
    // cache is the member flagged transient, so after decoding it always holds this default.
    juce::String cache { "cached" };
};

const TypeDescriptor& innerDescriptor()
{
    static const auto descriptor = ClassDescriptorBuilder<Inner> ("Inner")
                                       .member ("count", &Inner::count, ConcretePrimitiveTypeDescriptor<int>::get())
                                       .member ("active", &Inner::active, ConcretePrimitiveTypeDescriptor<bool>::get())
                                       .build();
    return *descriptor;
}

// member() takes the class descriptor type, so the built descriptor is cast down to
// ClassDescriptor<Inner>.
const ClassDescriptor<Inner>& innerClass() { return static_cast<const ClassDescriptor<Inner>&> (innerDescriptor()); }

std::unique_ptr<TypeDescriptor> buildItemDescriptor (bool versioned)
{
    VersionedTypeDescriptorBuilder<Item> builder ("Item");
    // flag() applies to the member declared just before it, cache. The tests expect that member to
    // be neither encoded nor decoded.
    builder.member ("title", &Item::title, ConcretePrimitiveTypeDescriptor<juce::String>::get())
        .member ("active", &Item::active, ConcretePrimitiveTypeDescriptor<bool>::get())
        .member ("count", &Item::count, ConcretePrimitiveTypeDescriptor<int>::get())
        .member ("ratio", &Item::ratio, ConcretePrimitiveTypeDescriptor<float>::get())
        .member ("level", &Item::level, levelDescriptor())
        .member ("inner", &Item::inner, innerClass())
        .member ("cache", &Item::cache, ConcretePrimitiveTypeDescriptor<juce::String>::get())
        .flag (TransientFlag::get());

    // "2" is the current version and is written on encoding. The converter turns a version-1 tree
    // into version 2 by editing the tree before its members are decoded.
    if (versioned)
        builder.version ("2").version ("1", "2", [] (ValueTreeAccessor& accessor, ServiceProvider*)
                                       {
                                           // Version 1 stored the count doubled.
                                           auto count = accessor.getTree().getChildWithProperty ("id", "count");
                                           // Integer division: a stored 10 becomes 5, and -43
                                           // would become -21 because C++ truncates toward zero.
                                           count.setProperty ("value", (int) count["value"] / 2, nullptr);
                                       });

    return builder.build();
}

const TypeDescriptor& itemDescriptor()
{
    // Both descriptors are built once, on first use. They differ only in whether versions are
    // attached.
    static const auto descriptor = buildItemDescriptor (false);
    return *descriptor;
}

const TypeDescriptor& versionedItemDescriptor()
{
    static const auto descriptor = buildItemDescriptor (true);
    return *descriptor;
}

Item changedItem()
{
    // Every member is changed, including the transient cache, so a round trip shows exactly which
    // ones were decoded.
    Item item;
    item.title = "Changed";
    item.active = false;
    item.count = -42;
    item.ratio = 0.1f;
    item.level.amount = 0.7f;
    item.inner.count = 11;
    item.inner.active = false;
    item.cache = "not stored";
    return item;
}

struct Fixture : ::testing::Test
{
    // One settings object serves every encode and decode in a test, so its messages accumulate in
    // call order.
    ValueTreeTranscoderSettings settings { ServiceProvider() };

    juce::ValueTree encode (const Item& item, const TypeDescriptor& descriptor)
    {
        ValueTreeEncoder encoder (settings);
        return encoder.encode (&item, descriptor);
    }

    // The item is taken by value and decoded into, so any member the tree does not supply keeps
    // its starting value (a default Item unless one is passed).
    Item decode (const juce::ValueTree& tree, const TypeDescriptor& descriptor, Item item = {})
    {
        ValueTreeDecoder decoder (settings);
        decoder.decode (tree, descriptor, &item);
        return item;
    }
};

using ValueTreeTranscoder = Fixture;

TEST_F (ValueTreeTranscoder, EncodesOneNodePerValueNamedByItsType)
{
    const auto tree = encode (changedItem(), itemDescriptor());

    EXPECT_EQ (tree.getType().toString(), "Item");
    EXPECT_FALSE (tree.hasProperty ("id"));
    EXPECT_FALSE (tree.hasProperty ("version"));
    // Six children, not seven: the transient cache member is not written.
    ASSERT_EQ (tree.getNumChildren(), 6);

    const char* ids[] = { "title", "active", "count", "ratio", "level", "inner" };
    // Primitive nodes are named after their type, the projected level after its float type, and
    // inner after its class name.
    const char* types[] = { "string", "bool", "int", "float", "float", "Inner" };

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (tree.getChild (i)["id"].toString(), ids[i]);
        EXPECT_EQ (tree.getChild (i).getType().toString(), types[i]);
    }

    EXPECT_TRUE (tree.getChild (1)["value"].isBool());
    EXPECT_TRUE (tree.getChild (2)["value"].isInt());
    EXPECT_TRUE (tree.getChild (3)["value"].isDouble());
    // The expected value is the float 0.1f widened to double, not the double 0.1.
    EXPECT_EQ ((double) tree.getChild (3)["value"], (double) 0.1f);
    EXPECT_EQ ((double) tree.getChild (4)["value"], (double) 0.7f);
    EXPECT_EQ (tree.getChild (5).getNumChildren(), 2);
    EXPECT_FALSE (tree.getChildWithProperty ("id", "cache").isValid());
    EXPECT_TRUE (settings.getMessages().isEmpty());
}

TEST_F (ValueTreeTranscoder, RoundTripKeepsEveryPersistentValueAndSkipsTransientOnes)
{
    const auto original = changedItem();
    const auto decoded = decode (encode (original, itemDescriptor()), itemDescriptor());

    EXPECT_EQ (decoded.title, original.title);
    EXPECT_EQ (decoded.active, original.active);
    EXPECT_EQ (decoded.count, original.count);
    EXPECT_EQ (decoded.ratio, original.ratio);
    EXPECT_EQ (decoded.level.amount, original.level.amount);
    EXPECT_EQ (decoded.inner.count, original.inner.count);
    EXPECT_EQ (decoded.inner.active, original.inner.active);
    EXPECT_EQ (decoded.cache, Item().cache);
    EXPECT_TRUE (settings.getMessages().isEmpty());
}

// A missing member or a wrong node type is reported and keeps the old value. A node that only
// lacks its value property is not reported: a plain primitive keeps its value, and the projected
// level stores 0. An unknown child is ignored without a message.
TEST_F (ValueTreeTranscoder, ReportsProblemsAndKeepsOrZeroesTheAffectedValues)
{
    auto tree = encode (changedItem(), itemDescriptor());
    // Removing title leaves five of the six children, so "Item expects field title" is the first
    // message.
    tree.removeChild (tree.getChildWithProperty ("id", "title"), nullptr);   // missing member
    tree.getChildWithProperty ("id", "active").removeProperty ("value", nullptr); // no value
    auto count = tree.getChildWithProperty ("id", "count");
    tree.removeChild (count, nullptr);
    // The count node is replaced by a bool node under the same id, so the type check fails and
    // count keeps its default of 3.
    juce::ValueTree wrongType ("bool");                                      // wrong type
    wrongType.setProperty ("id", "count", nullptr);
    wrongType.setProperty ("value", true, nullptr);
    tree.appendChild (wrongType, nullptr);
    tree.getChildWithProperty ("id", "level").removeProperty ("value", nullptr);  // projected, no value
    // Child 0 of inner is its count node, so Inner reports the missing field, while active still
    // decodes as false.
    tree.getChildWithProperty ("id", "inner").removeChild (0, nullptr);     // member of a member
    tree.appendChild (juce::ValueTree ("Unknown"), nullptr);                 // ignored

    const auto decoded = decode (tree, itemDescriptor());

    // A plain primitive keeps the value it had; a projected leaf reads into
    // a zero temporary and stores that.
    EXPECT_EQ (decoded.title, Item().title);
    EXPECT_TRUE (decoded.active);
    EXPECT_EQ (decoded.count, Item().count);
    EXPECT_EQ (decoded.ratio, 0.1f);
    EXPECT_EQ (decoded.level.amount, 0.0f);
    EXPECT_EQ (decoded.inner.count, Inner().count);
    EXPECT_FALSE (decoded.inner.active);

    EXPECT_EQ (settings.getMessages(), juce::StringArray ({ "Item expects field title",
                                                            "Element int expected, but found bool",
                                                            "Inner expects field count" }));
    // Each of these leaves a usable value behind: no damage.
    EXPECT_FALSE (settings.isDamaged());
}

// A NaN or an infinity is no value any writer produces. It is reported as
// damage, whether the float is a plain member or a projected leaf, while
// the finite values around it still decode.
TEST (ValueTreeDecoderDamage, ANumberThatIsNotFiniteIsDamage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case overwrites one float with a non-finite value. A fresh settings object per case
    // keeps every case down to exactly one message.
    const struct
    {
        const char* id;
        double stored;
    } cases[] = { { "ratio", nan }, { "ratio", -inf }, { "level", inf }, { "level", nan } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.stored));
        ValueTreeTranscoderSettings settings { ServiceProvider() };
        const auto item = changedItem();
        auto tree = ValueTreeEncoder (settings).encode (&item, itemDescriptor());
        tree.getChildWithProperty ("id", c.id).setProperty ("value", c.stored, nullptr);

        Item decoded;
        ValueTreeDecoder (settings).decode (tree, itemDescriptor(), &decoded);

        EXPECT_EQ (settings.getMessages(), juce::StringArray ({ "Element float holds no finite number" }));
        EXPECT_TRUE (settings.isDamaged());
        // count still decodes to -42, which shows decoding went on past the bad float.
        EXPECT_EQ (decoded.count, -42);
    }
}

// If the root type does not match, nothing under it is decoded, so title keeps the "Changed"
// passed in. An invalid tree reports a missing element. It is checked at index 2 because the
// earlier message and "-" come first.
TEST_F (ValueTreeTranscoder, AClassNodeOfAnotherTypeLeavesItsMembersAsTheyWere)
{
    juce::ValueTree tree ("Other");
    tree.appendChild (juce::ValueTree ("string").setProperty ("id", "title", nullptr).setProperty ("value", "x", nullptr), nullptr);

    const auto decoded = decode (tree, itemDescriptor(), changedItem());
    EXPECT_EQ (decoded.title, "Changed");
    EXPECT_EQ (settings.getMessages(), juce::StringArray ({ "Element Item expected, but found Other" }));

    settings.addMessage ("-");
    decode ({}, itemDescriptor());
    EXPECT_EQ (settings.getMessages()[2], "Missing element: Item");
}

TEST_F (ValueTreeTranscoder, VersionedRootsCarryTheCurrentVersionAndOldVersionsAreConverted)
{
    // Encoding with the versioned descriptor stamps the current version "2" on the root.
    const auto tree = encode (changedItem(), versionedItemDescriptor());
    EXPECT_EQ (tree["version"].toString(), "2");
    EXPECT_EQ (decode (tree, versionedItemDescriptor()).count, -42);

    // createCopy makes a deep copy, so the edits below leave tree itself untouched.
    auto old = tree.createCopy();
    old.setProperty ("version", "1", nullptr);
    old.getChildWithProperty ("id", "count").setProperty ("value", 10, nullptr);
    // The converter halves the stored 10 to 5. The next line shows that decoding also rewrote the
    // version on the tree passed in, since ValueTree copies share their data.
    EXPECT_EQ (decode (old, versionedItemDescriptor()).count, 5);
    EXPECT_EQ (old["version"].toString(), "2");

    // Without "version" the last version ("1") is used.
    auto unmarked = tree.createCopy();
    unmarked.removeProperty ("version", nullptr);
    unmarked.getChildWithProperty ("id", "count").setProperty ("value", 10, nullptr);
    // With no version property the tree is treated as version "1", so count is halved here too.
    EXPECT_EQ (decode (unmarked, versionedItemDescriptor()).count, 5);
    EXPECT_TRUE (settings.getMessages().isEmpty());
}

TEST_F (ValueTreeTranscoder, AnUnknownVersionDecodesNothingAndIsReported)
{
    // A version the descriptor does not know stops all member decoding, leaves defaults, and sets
    // the damage flag.
    auto tree = encode (changedItem(), versionedItemDescriptor());
    tree.setProperty ("version", "99", nullptr);

    const auto decoded = decode (tree, versionedItemDescriptor());
    EXPECT_EQ (decoded.title, Item().title);
    EXPECT_EQ (settings.getMessages(), juce::StringArray ({ "Unknown document version: 99" }));
    // Taking such a result would reset every value.
    EXPECT_TRUE (settings.isDamaged());
}

TEST_F (ValueTreeTranscoder, HostileValuesStayWithinTheirTypes)
{
    auto tree = encode (changedItem(), itemDescriptor());
    // 1.0e300 does not fit an int and is clamped to the int maximum. An array in place of a float
    // reads as 0.
    tree.getChildWithProperty ("id", "count").setProperty ("value", 1.0e300, nullptr);
    tree.getChildWithProperty ("id", "ratio").setProperty ("value", juce::Array<juce::var> { 1, 2 }, nullptr);
    tree.getChildWithProperty ("id", "title").setProperty ("value", juce::MemoryBlock ("ab", 2), nullptr);

    const auto decoded = decode (tree, itemDescriptor());
    EXPECT_EQ (decoded.count, std::numeric_limits<int>::max());
    EXPECT_EQ (decoded.ratio, 0.0f);
}

} // namespace
} // namespace lullspan::ValueTreeTranscoderTest

namespace lullspan::ValueTreeTranscoderTest
{
namespace
{

// registerInProvider puts the settings in the provider's shared domain under its type name.
// Leaving the inner scope removes that registration. addMessage only appends a message, while
// addDamage appends one and also marks damage.
TEST (ValueTreeTranscoderSettings, RegistrationEndsWithTheSettings)
{
    ServiceProvider provider;
    const juce::Identifier name ("ValueTreeTranscoderSettings");

    {
        ValueTreeTranscoderSettings settings (provider);
        settings.registerInProvider();
        settings.addMessage ("line");
        EXPECT_FALSE (settings.isDamaged());
        settings.addDamage ("damage");
        EXPECT_TRUE (settings.isDamaged());
        EXPECT_EQ (settings.getMessages(), juce::StringArray ({ "line", "damage" }));
        EXPECT_EQ (provider.findService<ValueTreeTranscoderSettings> (ServiceDomain::Shared, name), &settings);
        // The settings keep a provider of their own that shares the registry of the one they were
        // built from.
        EXPECT_TRUE (settings.getServiceProvider()->sharesRegistryWith (provider));
    }

    EXPECT_EQ (provider.findService<ValueTreeTranscoderSettings> (ServiceDomain::Shared, name), nullptr);
}

} // namespace
} // namespace lullspan::ValueTreeTranscoderTest
