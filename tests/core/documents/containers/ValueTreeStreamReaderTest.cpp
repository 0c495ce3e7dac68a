/*
 * Tests a reader that parses JUCE's ValueTree stream format into a tree under configurable
 * DocumentLimits. It must read every value kind JUCE writes, agreeing with JUCE's own reader, and
 * ignore trailing bytes. Truncated or malformed input must fail with a specific message and leave
 * the output tree invalid. Limits on tree depth, total items, properties per node and array
 * nesting are checked with trees just inside and just past each bound.
 */
#include "core/documents/containers/ValueTreeStreamReader.h"

#include <gtest/gtest.h>

namespace lullspan::ValueTreeStreamReaderTest
{
namespace
{

juce::MemoryBlock toStream (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// Covers each kind of value the stream carries: int, 64-bit int, double, both bools, non-ASCII and
// empty text, binary data and nested arrays, plus children two deep and a second sibling.
juce::ValueTree richTree()
{
    juce::ValueTree root ("Root");
    root.setProperty ("int", -123456, nullptr);
    root.setProperty ("int64", (juce::int64) 1 << 40, nullptr);
    root.setProperty ("double", 0.1, nullptr);
    root.setProperty ("yes", true, nullptr);
    root.setProperty ("no", false, nullptr);
    root.setProperty ("text", juce::String (juce::CharPointer_UTF8 ("gr\xc3\xbc\xc3\x9f \xe2\x82\xac")), nullptr);
    root.setProperty ("emptyText", juce::String(), nullptr);
    root.setProperty ("blob", juce::MemoryBlock ("\x00\x01\x02", 3), nullptr);

    // An array holding an int, text and another array, for nested value parsing.
    juce::Array<juce::var> inner { 1, "two", juce::Array<juce::var> { 3.0, false } };
    root.setProperty ("array", inner, nullptr);

    juce::ValueTree child ("Child");
    child.setProperty ("id", "first", nullptr);
    child.appendChild (juce::ValueTree ("Leaf"), nullptr);
    root.appendChild (child, nullptr);
    root.appendChild (juce::ValueTree ("Second"), nullptr);
    return root;
}

// A fresh reader for each call, with default limits unless others are given.
juce::Result readBytes (const juce::MemoryBlock& bytes, juce::ValueTree& tree, DocumentLimits limits = {})
{
    return ValueTreeStreamReader (limits).read (bytes.getData(), bytes.getSize(), tree);
}

TEST (ValueTreeStreamReader, ReadsWhatJuceWritesIncludingEveryValueKind)
{
    const auto original = richTree();
    const auto bytes = toStream (original);

    juce::ValueTree tree;
    const auto result = readBytes (bytes, tree);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_TRUE (tree.isEquivalentTo (original));
    // The result must also match JUCE's own reader, not just the source tree.
    EXPECT_TRUE (tree.isEquivalentTo (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize())));
    // Equivalence alone could hide a change of type, so the int64, double and blob kinds are
    // checked directly.
    EXPECT_TRUE (tree["int64"].isInt64());
    EXPECT_TRUE (tree["double"].isDouble());
    EXPECT_TRUE (tree["blob"].isBinaryData());
    // Writing the parsed tree back must give the input bytes exactly.
    EXPECT_EQ (toStream (tree), bytes);
}

TEST (ValueTreeStreamReader, IgnoresBytesAfterACompleteTree)
{
    auto bytes = toStream (richTree());
    bytes.append ("trailing", 8);

    juce::ValueTree tree;
    ASSERT_TRUE (readBytes (bytes, tree).wasOk());
    EXPECT_TRUE (tree.isEquivalentTo (richTree()));
}

TEST (ValueTreeStreamReader, RefusesEveryTruncationOfAValidStream)
{
    const auto bytes = toStream (richTree());

    // Length zero is included; each prefix must fail and leave the output tree invalid.
    for (size_t length = 0; length < bytes.getSize(); ++length)
    {
        juce::MemoryBlock prefix (bytes.getData(), length);
        juce::ValueTree tree;
        EXPECT_TRUE (ValueTreeStreamReader().read (prefix.getData(), length, tree).failed()) << "length " << length;
        EXPECT_FALSE (tree.isValid());
    }
}

juce::MemoryBlock bytesOf (std::initializer_list<int> values)
{
    juce::MemoryBlock block;

    for (auto v : values)
    {
        // Values above 127 wrap into negative chars, and only the low byte is kept.
        const auto b = (char) v;
        block.append (&b, 1);
    }

    return block;
}

// One malformed stream, a label for failure output, and the exact error message it must give.
struct HostileStream
{
    const char* name;
    const char* reason;
    juce::MemoryBlock bytes;
};

TEST (ValueTreeStreamReader, RefusesHostileStreamsWithAReason)
{
    // Numbers are in OutputStream::writeCompressedInt form: a byte count
    // (bit 7 = negative), then that many little-endian bytes.
    const HostileStream cases[] = {
        { "empty type", "Node without type.", bytesOf ({ 0, 0, 0 }) },
        { "huge child count", "Count exceeds the data present.", bytesOf ({ 'A', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "negative property count", "Negative or oversized count.", bytesOf ({ 'A', 0, 0x81, 5, 0 }) },
        { "five-byte number", "Bad number encoding.", bytesOf ({ 'A', 0, 5, 1, 0, 0, 0, 0, 0 }) },
        { "property without name", "Property without name.", bytesOf ({ 'A', 0, 1, 1, 0, 0, 0 }) },
        { "value longer than data", "Value length exceeds the data present.", bytesOf ({ 'A', 0, 1, 1, 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f, 5, 0 }) },
        { "int of wrong size", "Value length does not match its type.", bytesOf ({ 'A', 0, 1, 1, 'p', 0, 1, 3, 1, 0, 0, 0 }) },
        { "bool with payload", "Value length does not match its type.", bytesOf ({ 'A', 0, 1, 1, 'p', 0, 1, 2, 2, 0, 0 }) },
        { "array count beyond payload", "Count exceeds the data present.", bytesOf ({ 'A', 0, 1, 1, 'p', 0, 1, 3, 7, 1, 100, 0 }) },
        { "invalid UTF-8 type", "Text is not valid UTF-8.", bytesOf ({ 0xc3, 0x28, 0, 0, 0 }) },
        { "invalid UTF-8 text value", "Text is not valid UTF-8.", bytesOf ({ 'A', 0, 1, 1, 'p', 0, 1, 3, 5, 0xff, 0, 0 }) },
        { "child without type", "Node without type.", bytesOf ({ 'A', 0, 0, 1, 1, 0, 0, 0, 0 }) },
        { "unterminated type", "Unterminated text.", bytesOf ({ 'A', 'B', 'C' }) },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree tree;
        const auto result = readBytes (c.bytes, tree);
        EXPECT_TRUE (result.failed()) << c.name;
        // Each case must fail with its own reason, not just any failure.
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.reason)) << c.name;
        EXPECT_FALSE (tree.isValid()) << c.name;
    }
}

// Builds a straight chain of depth nodes, all of type "N"; chain (1) is a lone root.
juce::ValueTree chain (int depth)
{
    juce::ValueTree root ("N");
    auto current = root;

    for (int i = 1; i < depth; ++i)
    {
        juce::ValueTree child ("N");
        current.appendChild (child, nullptr);
        current = child;
    }

    return root;
}

TEST (ValueTreeStreamReader, BoundsDepthItemsAndPropertiesPerNode)
{
    DocumentLimits limits;
    limits.maxTreeDepth = 8;
    limits.maxTreeItems = 20;
    limits.maxPropertiesPerNode = 3;

    juce::ValueTree tree;
    // A depth equal to maxTreeDepth is accepted; one more level fails.
    EXPECT_TRUE (readBytes (toStream (chain (8)), tree, limits).wasOk());
    EXPECT_TRUE (readBytes (toStream (chain (9)), tree, limits).failed());

    juce::ValueTree wide ("W");
    for (int i = 0; i < 20; ++i)
        wide.appendChild (juce::ValueTree ("C"), nullptr);
    // The root plus 20 children is 21 items, one past maxTreeItems.
    EXPECT_TRUE (readBytes (toStream (wide), tree, limits).failed());

    juce::ValueTree manyProperties ("P");
    for (int i = 0; i < 4; ++i)
        manyProperties.setProperty (juce::Identifier ("p" + juce::String (i)), i, nullptr);
    // Four properties on one node exceed maxPropertiesPerNode of 3.
    EXPECT_TRUE (readBytes (toStream (manyProperties), tree, limits).failed());
}

TEST (ValueTreeStreamReader, BoundsNestingOfArrayValues)
{
    DocumentLimits limits;
    limits.maxValueDepth = 3;

    // Wraps the int 1 in the given number of arrays, so nested (3) gives three nested arrays.
    auto nested = [] (int levels)
    {
        juce::var value (1);
        for (int i = 0; i < levels; ++i)
            value = juce::Array<juce::var> { value };
        juce::ValueTree tree ("A");
        tree.setProperty ("v", value, nullptr);
        return tree;
    };

    juce::ValueTree tree;
    // Three array levels fit maxValueDepth of 3; four fail.
    EXPECT_TRUE (readBytes (toStream (nested (3)), tree, limits).wasOk());
    EXPECT_TRUE (readBytes (toStream (nested (4)), tree, limits).failed());
}

TEST (ValueTreeStreamReader, DefaultLimitsSurviveAMillionNestingLevelsInFewBytes)
{
    // Each level is only "N", NUL, no properties, one child: JUCE's own
    // reader would recurse once per level.
    juce::MemoryOutputStream out;
    // Four million bytes declare a million nested nodes, and the last one declares a child that
    // never comes.
    for (int i = 0; i < 1000000; ++i)
        out.write ("N\0\0\1", 4);

    juce::ValueTree tree;
    const auto bytes = out.getMemoryBlock();
    // Under default limits this must return a failure rather than a tree.
    EXPECT_TRUE (readBytes (bytes, tree).failed());
}

} // namespace
} // namespace lullspan::ValueTreeStreamReaderTest
