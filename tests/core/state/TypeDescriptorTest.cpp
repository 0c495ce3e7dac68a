/*
 * Tests type descriptors: how the builders collect members, flags and versions, how
 * TypeDescriptorHashCreator turns a descriptor into a signature string and a hash, how primitive
 * descriptors convert text and vars, and how leaf and complex state descriptors transcode through
 * a TextTranscoder. itemDescriptor builds one Item type in four shapes so the hash tests can
 * compare them. The signature lists only persistent members, sorted by name, each as
 * name:type/version. The hash stays the same when member order changes or transient members are
 * added, but changes when a member is renamed or its type changes.
 */
#include "DescriptorTestSupport.h"
#include "StateTestSupport.h"

#include "core/state/descriptors/ClassDescriptorBuilder.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/TypeDescriptorHashCreator.h"
#include "core/state/descriptors/VersionedTypeDescriptorBuilder.h"

#include <gtest/gtest.h>

namespace lullspan::test::TypeDescriptorTest
{
namespace
{
// A one-value enum used to check that an enum leaf with int storage reports itself as int.
enum class Colour : int
{
    red
};

// A plain struct that the builders describe. cache is only ever registered as a transient or
// duplicate member, and count is used to give a member a different type.
struct Item
{
    juce::String title;
    bool active = false;
    juce::String cache;
    int count = 0;
};

// Primitive descriptors are singletons (a test below compares addresses), so references held at
// namespace scope stay valid for the whole run.
const auto& stringType = ConcretePrimitiveTypeDescriptor<juce::String>::get();
const auto& boolType = ConcretePrimitiveTypeDescriptor<bool>::get();
const auto& intType = ConcretePrimitiveTypeDescriptor<int>::get();

// withCache adds a transient cache member, and reversed swaps the order in which title and active
// are added. Every shape has "1" as its current version and an older "0" that targets it.
std::unique_ptr<TypeDescriptor> itemDescriptor (bool withCache, bool reversed)
{
    VersionedTypeDescriptorBuilder<Item> builder ("Item");
    if (reversed)
        builder.member ("active", &Item::active, boolType).member ("title", &Item::title, stringType);
    else
        builder.member ("title", &Item::title, stringType).member ("active", &Item::active, boolType);
    if (withCache)
        builder.member ("cache", &Item::cache, stringType).flag (TransientFlag::get());
    return builder.version ("1").version ("0", "1").build();
}

TEST (TypeSignature, ClassWithPersistentMembersSortedUnderTheCurrentVersion)
{
    const auto descriptor = itemDescriptor (true, false);
    // active comes before title because members are sorted, and cache is left out because it is
    // transient. The hash literal is fixed, so any change to the signature format breaks this
    // check.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (*descriptor), "Item/1(active:bool/-,title:string/-)");
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (*descriptor), "b9f8a21da9e8772e180856d362e4a20f");
}

TEST (TypeSignature, DependsOnPersistentNamesAndTypesOnly)
{
    const auto reference = TypeDescriptorHashCreator::createHash (*itemDescriptor (true, false));
    // The reversed and cache-free shapes must hash the same as the reference shape.
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (*itemDescriptor (true, true)), reference);
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (*itemDescriptor (false, false)), reference);

    // Same field and type as the reference, but active is registered under the name "enabled".
    const auto renamed = VersionedTypeDescriptorBuilder<Item> ("Item")
                             .member ("title", &Item::title, stringType)
                             .member ("enabled", &Item::active, boolType)
                             .version ("1")
                             .build();
    EXPECT_NE (TypeDescriptorHashCreator::createHash (*renamed), reference);

    // Same name "active", but bound to the int field count with intType, so only the type differs.
    const auto retyped = VersionedTypeDescriptorBuilder<Item> ("Item")
                             .member ("title", &Item::title, stringType)
                             .member ("active", &Item::count, intType)
                             .version ("1")
                             .build();
    EXPECT_NE (TypeDescriptorHashCreator::createHash (*retyped), reference);
}

TEST (TypeSignature, NestedClassesUnversionedRootsAndEmptyClasses)
{
    // Nested complex members carry "-" and their own sorted members.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (TestHolder::descriptor()),
               "TestHolder/-(count:int/-,flag:bool/-,item:TestItem/-(active:bool/-,level:float/-,title:string/-))");

    // When the only member is transient, the signature has no parentheses at all.
    const auto onlyTransient = ClassDescriptorBuilder<Item> ("Bare")
                                   .member ("cache", &Item::cache, stringType)
                                   .flag (TransientFlag::get())
                                   .build();
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (*onlyTransient), "Bare/-");

    // A leaf descriptor prints as the name of its primitive, exactly like the primitive descriptor
    // itself.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (SimpleStateModelDescriptor<float, float>::get()), "float/-");
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (intType), "int/-");
}

TEST (TypeSignature, SortsByCodePointCaseSensitively)
{
    struct Pair
    {
        bool upper = false, lower = false;
    };
    const auto descriptor = ClassDescriptorBuilder<Pair> ("Pair")
                                .member ("b", &Pair::lower, boolType)
                                .member ("B", &Pair::upper, boolType)
                                .build();
    // "B" sorts before "b" even though "b" was added first: names are compared by code point, not
    // case-folded.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (*descriptor), "Pair/-(B:bool/-,b:bool/-)");
}

TEST (ComplexTypeDescriptor, FindsMembersByNameTheLaterOfADuplicate)
{
    const auto descriptor = ClassDescriptorBuilder<Item> ("Item")
                                .member ("title", &Item::title, stringType)
                                .member ("title", &Item::cache, stringType)
                                .build();
    ASSERT_EQ (descriptor->getNumMembers(), 2);
    // Both members with the name "title" stay in getMembers with their own indexes, but findMember
    // returns the later one.
    EXPECT_EQ (descriptor->findMember ("title"), descriptor->getMembers()[1]);
    EXPECT_EQ (descriptor->getMembers()[1]->getIndex(), 1);
    EXPECT_EQ (descriptor->getMembers()[1]->getOwner(), descriptor.get());
    EXPECT_EQ (descriptor->findMember ("missing"), nullptr);

    Item item;
    item.cache = "second";
    // Reading through the found member reaches cache, the second field registered as "title".
    EXPECT_EQ (*static_cast<juce::String*> (descriptor->findMember ("title")->getMember (&item)), "second");
}

TEST (VersionedTypeDescriptor, VersionsInOrderAndLookupKeepsTheFirstOfAName)
{
    const auto built = VersionedTypeDescriptorBuilder<Item> ("Item")
                           .member ("title", &Item::title, stringType)
                           .version ("1")
                           .version ("Old", "1")
                           .version ("1")
                           .build();
    const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (built.get());
    ASSERT_NE (versioned, nullptr);
    // The duplicate "1" is still stored, so three versions exist, but findVersion returns the
    // first entry with that name.
    ASSERT_EQ (versioned->getVersions().size(), 3u);
    EXPECT_EQ (versioned->findVersion ("1"), versioned->getVersions()[0].get());
    // The current version is the first one added.
    EXPECT_EQ (versioned->getCurrentVersion(), versioned->getVersions()[0].get());
    EXPECT_EQ (versioned->findVersion ("Old")->getTarget(), versioned->getVersions()[0].get());
    // Kind 0 marks a tree version; the record version in the next test reports 1.
    EXPECT_EQ (versioned->findVersion ("Old")->kind(), 0);
    EXPECT_EQ (versioned->findVersion ("unknown"), nullptr);
    EXPECT_EQ (versioned->getInnerDescriptor().getTypeName(), "Item");

    // create builds a default Item through the versioned wrapper, so count starts at 0.
    auto instance = versioned->create();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (static_cast<Item*> (instance.get())->count, 0);
}

TEST (VersionedTypeDescriptor, OlderTreeVersionConvertsMarksAndHandsOn)
{
    struct Accessor : ValueTreeAccessor
    {
        juce::ValueTree& getTree() override { return tree; }
        // Logs the descriptor name together with the tree's version property at the moment of
        // decoding, which shows what version the tree has been marked with by then.
        void decodeTree (const TypeDescriptor& descriptor, void*) override
        {
            decoded.push_back (descriptor.getTypeName().toStdString() + "@" + tree["version"].toString().toStdString());
        }
        juce::ValueTree tree { "Item" };
        std::vector<std::string> decoded;
    };

    const auto built = VersionedTypeDescriptorBuilder<Item> ("Item")
                           .member ("title", &Item::title, stringType)
                           .version ("2")
                           .version ("1", "2",
                                     [] (ValueTreeAccessor& a, ServiceProvider*) { a.getTree().setProperty ("converted", true, nullptr); })
                           .recordVersion<int> ("Record", "1", [] (const int*, ValueTreeAccessor&, ServiceProvider*) {})
                           .build();
    const auto& versioned = dynamic_cast<const VersionedTypeDescriptor&> (*built);

    Accessor accessor;
    Item item;
    // Decoding version "1" runs its converter (which sets converted), marks the tree with version
    // "2", and passes it to decodeTree exactly once.
    versioned.findVersion ("1")->decode (accessor, &item, nullptr);
    EXPECT_EQ (accessor.decoded, (std::vector<std::string> { "Item@2" }));
    EXPECT_TRUE (static_cast<bool> (accessor.tree["converted"]));

    // A record version is never decoded as a tree.
    const auto* record = versioned.findVersion ("Record");
    EXPECT_EQ (record->kind(), 1);
    // The record version's decode leaves the tree decoder uncalled, so decoded keeps a single
    // entry.
    record->decode (accessor, &item, nullptr);
    EXPECT_EQ (accessor.decoded.size(), 1u);
}

TEST (ClassDescriptor, CreatesInstancesAndReportsContent)
{
    const auto descriptor = ClassDescriptorBuilder<Item> ("Item").build();
    // For a class with no members, hasNoContent is false both for a null object and for a real
    // one.
    EXPECT_FALSE (descriptor->hasNoContent (nullptr));
    Item item;
    EXPECT_FALSE (descriptor->hasNoContent (&item));
    EXPECT_NE (descriptor->create(), nullptr);

    EXPECT_NE (TestItem::descriptor().create(), nullptr);

    // A class without a default constructor gets no instance.
    struct Bound
    {
        explicit Bound (int v) : value (v) {}
        int value;
    };
    EXPECT_EQ (ClassDescriptorBuilder<Bound> ("Bound").build()->create(), nullptr);
}

TEST (ClassDescriptor, InheritedMembersComeFirstAndReachTheBasePart)
{
    // Padding is the first base, so reaching baseText from a Derived object needs the
    // Derived-to-Base pointer adjustment, not just the field offset inside Base.
    struct Padding
    {
        virtual ~Padding() = default;
        double filler[3] {};
    };
    struct Base
    {
        virtual ~Base() = default;
        juce::String baseText { "base" };
    };
    struct Derived : Padding, Base
    {
        int own = 7;
    };

    auto base = ClassDescriptorBuilder<Base> ("Derived").member ("baseText", &Base::baseText, stringType).build();
    const auto derived = ClassDescriptorBuilder<Derived> ("Derived")
                             .inheritMembers (*base)
                             .member ("own", &Derived::own, intType)
                             .build();
    // inheritMembers takes over base's members, leaving base with none, and re-owns them under
    // derived, as the next checks show.
    EXPECT_EQ (base->getNumMembers(), 0);
    ASSERT_EQ (derived->getNumMembers(), 2);
    EXPECT_EQ (derived->getMembers()[0]->getName(), "baseText");
    EXPECT_EQ (derived->getMembers()[0]->getOwner(), derived.get());

    Derived object;
    TextTranscoder encoder (true, false);
    derived->transcode (encoder, &object);
    // "base" can only come from the Base part of the object, which shows the adjusted address was
    // used; "7" comes from own.
    EXPECT_EQ (encoder.texts, (std::map<std::string, std::string> { { "baseText", "base" }, { "own", "7" } }));
}

TEST (ComplexStateModelDescriptor, InheritedMemberNodesAreEnumeratedFirst)
{
    struct BaseState : ComplexStateModel
    {
        SimpleStateModel<juce::String> meta { "m" };
    };
    struct Padding
    {
        virtual ~Padding() = default;
        double filler[2] {};
    };
    // BaseState comes first and Padding second, the reverse of the previous test's layout, so the
    // inherited member sits in the first base.
    struct DerivedState : BaseState, Padding
    {
        SimpleStateModel<int> value { 3 };

        const TypeDescriptor& getTypeDescriptor() const override
        {
            // The lambda runs once; its local base descriptor only exists to hand its members to
            // the DerivedState descriptor.
            static const auto d = []
            {
                auto base = ClassDescriptorBuilder<BaseState, ComplexStateModelDescriptor<BaseState>> ("DerivedState")
                                .member ("meta", &BaseState::meta, SimpleStateModelDescriptor<juce::String, juce::String>::get())
                                .build();
                return ClassDescriptorBuilder<DerivedState, ComplexStateModelDescriptor<DerivedState>> ("DerivedState")
                    .inheritMembers (*base)
                    .member ("value", &DerivedState::value, SimpleStateModelDescriptor<int, int>::get())
                    .build();
            }();
            return *d;
        }
        std::unique_ptr<ComplexStateModel> createNew() const override { return std::make_unique<DerivedState>(); }
    };

    DerivedState state;
    // getNumMembers and getMember follow the descriptor's order, with the inherited meta first.
    ASSERT_EQ (state.getNumMembers(), 2);
    EXPECT_EQ (state.getMember (0), &state.meta);
    EXPECT_EQ (state.getMember (1), &state.value);

    TextTranscoder encoder (true, false);
    state.getTypeDescriptor().transcode (encoder, static_cast<DerivedState*> (&state));
    EXPECT_EQ (encoder.texts, (std::map<std::string, std::string> { { "meta", "m" }, { "value", "3" } }));
}

TEST (PrimitiveDescriptors, NamesTextsAndVars)
{
    EXPECT_EQ (boolType.getTypeName(), "bool");
    EXPECT_EQ (intType.getTypeName(), "int");
    EXPECT_EQ (ConcretePrimitiveTypeDescriptor<float>::get().getTypeName(), "float");
    EXPECT_EQ (stringType.getTypeName(), "string");
    EXPECT_EQ (&intType, &ConcretePrimitiveTypeDescriptor<int>::get());

    struct BoolCase
    {
        const char* text;
        bool value;
    };
    // Each case starts from the opposite of its expected value, so a pass shows fromString wrote
    // the value. "Yes", "1", "t" and "T" read as true; " true" with a leading space, "false" and
    // "no" read as false.
    for (const BoolCase& c : { BoolCase { "Yes", true }, BoolCase { "1", true }, BoolCase { "t", true },
                               BoolCase { "T", true }, BoolCase { " true", false }, BoolCase { "false", false },
                               BoolCase { "no", false }, BoolCase { "", false } })
    {
        bool value = ! c.value;
        boolType.fromString (c.text, &value);
        EXPECT_EQ (value, c.value) << c.text;
    }
    // Bools are written as the single letters t and f.
    EXPECT_EQ (boolType.toString (true), "t");
    EXPECT_EQ (boolType.toString (false), "f");

    int number = 5;
    // Leading spaces are skipped and parsing stops at the first character that is not a digit, so
    // "  -42abc" gives -42. Text with no digits gives 0, not the old 5.
    intType.fromString ("  -42abc", &number);
    EXPECT_EQ (number, -42);
    intType.fromString ("abc", &number);
    EXPECT_EQ (number, 0);
    EXPECT_EQ (intType.toString (std::numeric_limits<int>::min()), "-2147483648");

    const auto& floatType = ConcretePrimitiveTypeDescriptor<float>::get();
    // A float is written as a double var, and reading that var back gives exactly 0.1f. A double
    // beyond float range reads as infinity.
    const juce::var written = floatType.toVar (0.1f);
    EXPECT_TRUE (written.isDouble());
    float read = 0.0f;
    floatType.fromVar (written, &read);
    EXPECT_EQ (read, 0.1f);
    floatType.fromVar (juce::var (1.0e300), &read);
    EXPECT_TRUE (std::isinf (read));
}

TEST (PrimitiveDescriptors, IntFromAnyVarStaysDefined)
{
    struct Case
    {
        juce::var source;
        int value;
    };
    // Doubles truncate toward zero (2.9 gives 2). Values outside the int range, including 2^40 and
    // an 11-digit string, clamp to the int limits. NaN and a void var give 0, and " 7 " is trimmed
    // to 7.
    for (const Case& c : { Case { juce::var (12), 12 }, Case { juce::var (2.9), 2 }, Case { juce::var (-1.0e20), std::numeric_limits<int>::min() },
                           Case { juce::var (1.0e20), std::numeric_limits<int>::max() },
                           Case { juce::var (std::numeric_limits<double>::quiet_NaN()), 0 },
                           Case { juce::var ((juce::int64) 1 << 40), std::numeric_limits<int>::max() },
                           Case { juce::var ("99999999999"), std::numeric_limits<int>::max() },
                           Case { juce::var (" 7 "), 7 }, Case { juce::var(), 0 } })
    {
        // Starting at -1 shows that every case writes a value, including those expected to give 0.
        int value = -1;
        intType.fromVar (c.source, &value);
        EXPECT_EQ (value, c.value) << c.source.toString();
    }
}

TEST (LeafDescriptors, ProjectLeavesOntoTheirPrimitive)
{
    using IntLeaf = SimpleStateModelDescriptor<int, int>;
    using ColourLeaf = SimpleStateModelDescriptor<Colour, int>;
    using FloatLeaf = SimpleStateModelDescriptor<float, float>;
    EXPECT_EQ (IntLeaf::get().getTypeName(), "int");
    // An enum leaf stored as int takes its primitive's name.
    EXPECT_EQ (ColourLeaf::get().getTypeName(), "int");
    // Each leaf instance returns its type's shared descriptor, so comparing addresses is enough.
    EXPECT_EQ (&SimpleStateModel<float> (0.5f).getTypeDescriptor(), &FloatLeaf::get());
    EXPECT_EQ (&SimpleStateModel<Colour>().getTypeDescriptor(), &ColourLeaf::get());

    auto created = SimpleStateModelDescriptor<bool, bool>::get().create();
    ASSERT_NE (created, nullptr);
    // A created bool leaf starts out false.
    EXPECT_FALSE (static_cast<SimpleStateModel<bool>*> (created.get())->getValue());
}

TEST (LeafDescriptors, EncoderReadsTheLeafDecoderWritesItWithoutNotifying)
{
    TestItem source;
    source.active.setValue (true);
    source.title.setValue ("Lead");
    source.level.setValue (0.5f);

    TextTranscoder encoder (true, false);
    TestItem::descriptor().transcode (encoder, &source);
    // Texts are keyed by member name, with the bool as t and the float as "0.5".
    EXPECT_EQ (encoder.texts, (std::map<std::string, std::string> { { "active", "t" }, { "level", "0.5" }, { "title", "Lead" } }));
    EXPECT_EQ (encoder.events.front(), "begin TestItem");
    // The event right after begin is for active, the first member, encoded through its bool
    // primitive.
    EXPECT_EQ (encoder.events[1], "projection bool");
    EXPECT_EQ (encoder.events.back(), "end TestItem");

    TestItem target;
    target.title.setValue ("before");
    RecordingListener listener;
    // The listener shows whether decoding raises notifications on a leaf whose value changes.
    target.title.addListener (&listener);

    TextTranscoder decoder (false, true);
    decoder.texts = { { "active", "yes" }, { "level", "0.25" } }; // no title
    TestItem::descriptor().transcode (decoder, &target);

    EXPECT_TRUE (target.active.getValue());
    EXPECT_EQ (target.level.getValue(), 0.25f);
    // The decoder does not read the leaf first: a missing value leaves the
    // primitive's zero value.
    EXPECT_TRUE (target.title.getValue().isEmpty());
    // title changed from "before" to empty, yet the listener got no call.
    EXPECT_EQ (listener.count(), 0);
}

TEST (LeafDescriptors, DecodedValuesRespectTheLeafsRange)
{
    SimpleStateModel<float> plainFloat (0.5f);
    TextTranscoder decoder (false, true);
    // A leaf transcoded on its own, with no parent, is read under the empty key.
    decoder.vars = { { "", juce::var (std::numeric_limits<double>::quiet_NaN()) } };
    SimpleStateModelDescriptor<float, float>::get().transcode (decoder, &plainFloat);
    EXPECT_EQ (plainFloat.getValue(), 0.5f); // a NaN is not stored

    decoder.vars.clear();
    // With vars cleared, the int leaf takes its value from the text entry.
    decoder.texts = { { "", "12" } };
    SimpleStateModel<int> plainInt;
    SimpleStateModelDescriptor<int, int>::get().transcode (decoder, &plainInt);
    EXPECT_EQ (plainInt.getValue(), 12);
}
} // namespace
} // namespace lullspan::test::TypeDescriptorTest
