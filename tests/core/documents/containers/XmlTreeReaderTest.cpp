/*
 * Tests that XmlTreeReader turns UTF-8 XML text into a juce::ValueTree. It must accept what JUCE's
 * own writer produces, and also comments, processing instructions, CDATA and character references.
 * It must refuse doctypes, unknown entities, bad references, broken structure, embedded NUL bytes
 * and bad UTF-8, each time with a non-empty error and an invalid tree. DocumentLimits bound
 * nesting depth, attributes per element and total items, and a 100000-level document must fail
 * under the default limits. checkXmlStructure is tested on its own, to show it counts depth by
 * tags and ignores brackets and slashes inside quoted attribute values.
 */
#include "core/documents/containers/XmlStructureCheck.h"
#include "core/documents/containers/XmlTreeReader.h"

#include <gtest/gtest.h>

namespace lullspan::XmlTreeReaderTest
{
namespace
{

// Hands the reader the raw UTF-8 bytes with their byte count, not the character count, so
// multi-byte characters are measured correctly; limits default to a default-constructed
// DocumentLimits.
juce::Result readText (const juce::String& text, juce::ValueTree& tree, DocumentLimits limits = {})
{
    const auto* utf8 = text.toRawUTF8();
    return XmlTreeReader (limits).read (utf8, text.getNumBytesAsUTF8(), tree);
}

// Produces the text exactly as juce::XmlElement writes it with its default TextFormat, header and
// escaping included, so the reader is checked against real writer output.
juce::String asJuceWritesIt (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.createXml()->writeTo (out, juce::XmlElement::TextFormat());
    return out.toString();
}

TEST (XmlTreeReader, ReadsTreesJuceWritesWithEscapedTexts)
{
    // The program name mixes every XML-special character with a multi-byte character, a tab, a
    // carriage return and a newline; the writer must escape all of them and the reader must
    // restore the name unchanged.
    juce::ValueTree root ("PluginState");
    root.setProperty ("version", "1", nullptr);
    root.setProperty ("ProgramName", juce::String (juce::CharPointer_UTF8 ("<a & \"b\" 'c'> \xe2\x82\xac\t\r\n")), nullptr);
    juce::ValueTree child ("float");
    child.setProperty ("id", "mix", nullptr);
    child.setProperty ("value", 0.25, nullptr);
    root.appendChild (child, nullptr);
    // A childless node checks that an empty element still becomes a child, which makes the
    // expected child count 2.
    root.appendChild (juce::ValueTree ("empty"), nullptr);

    juce::ValueTree tree;
    const auto result = readText (asJuceWritesIt (root), tree);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (tree["ProgramName"].toString(), root["ProgramName"].toString());
    EXPECT_EQ (tree.getNumChildren(), 2);
    // Attributes read from XML arrive as text; the cast converts it back, and 0.25 is exactly
    // representable, so plain equality holds.
    EXPECT_EQ ((double) tree.getChild (0)["value"], 0.25);
}

TEST (XmlTreeReader, AcceptsCommentsInstructionsCdataAndCharacterReferences)
{
    // &#65; and &#x42; decode to A and B and &amp; to &, so b must read AB&. The comments, the
    // instruction, the CDATA and the loose text add no children, leaving only C and D. The end tag
    // may have a space before its >, and whitespace and a comment may follow the root.
    const char* text = "<?xml version=\"1.0\"?>\n<!-- c --><?pi x?>\n"
                       "<R a='1' b = \"&#65;&#x42;&amp;\"><!-- inside --> x <![CDATA[<not a tag>]]>text &lt;"
                       "<C/><D></D ></R>\n<!-- after -->  ";
    juce::ValueTree tree;
    const auto result = readText (text, tree);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (tree["b"].toString(), "AB&");
    EXPECT_EQ (tree.getNumChildren(), 2);
}

// Pairs each refused input with a name that labels the failing case in test output.
struct HostileXml
{
    const char* name;
    const char* text;
};

TEST (XmlTreeReader, RefusesHostileOrMalformedText)
{
    // Each case must fail on its own; together they cover DTD and entity declarations, references
    // outside the allowed set or the Unicode range, broken nesting and attributes, content outside
    // the single root, and byte-level problems.
    const HostileXml cases[] = {
        { "doctype with entities", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;</r>" },
        { "lower-case doctype", "<!doctype r><r/>" },
        { "entity declaration in content", "<r><!ENTITY a \"x\"></r>" },
        { "unknown entity", "<r>&lol;</r>" },
        { "character reference to NUL", "<r a=\"&#0;\"/>" },
        { "character reference beyond Unicode", "<r>&#x110000;</r>" },
        { "surrogate reference", "<r>&#xD800;</r>" },
        { "unterminated reference", "<r>&#65</r>" },
        { "mismatched end tag", "<a><b></a></b>" },
        { "unclosed element", "<a><b></b>" },
        { "unquoted attribute", "<a b=1/>" },
        { "attribute without value", "<a b/>" },
        { "angle bracket in attribute", "<a b=\"<\"/>" },
        { "unterminated attribute", "<a b=\"x/>" },
        { "unterminated comment", "<a><!-- x</a>" },
        { "text before root", "hello <a/>" },
        { "second root", "<a/><b/>" },
        { "non-ASCII name", "<a\xc3\xa9/>" },
        { "invalid UTF-8", "<a b=\"\xc3\x28\"/>" },
        { "empty", "" },
        // JUCE's parser would loop forever on this one.
        { "instruction followed by text inside an element", "<a><?pi?>x</a>" },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree tree;
        // std::strlen sets the length, so these texts cannot carry NUL bytes; that case has its
        // own test below.
        const auto result = XmlTreeReader().read (c.text, std::strlen (c.text), tree);
        EXPECT_TRUE (result.failed()) << c.name;
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << c.name;
        // A failed read must leave the output tree invalid rather than partly built.
        EXPECT_FALSE (tree.isValid()) << c.name;
    }
}

TEST (XmlTreeReader, RefusesEmbeddedNulBytes)
{
    // sizeof minus one drops only the array's terminator, so the NUL between x and y lies inside
    // the given length.
    const char text[] = "<a b=\"x\0y\"/>";
    juce::ValueTree tree;
    EXPECT_TRUE (XmlTreeReader().read (text, sizeof (text) - 1, tree).failed());
}

// Emits depth opening n tags and then as many closing ones; nested (2) gives <n><n></n></n>, two
// levels deep.
juce::String nested (int depth)
{
    // Built as std::string: appending to a juce::String copies it each time.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<n>";
    for (int i = 0; i < depth; ++i)
        text += "</n>";
    return juce::String (text.data(), text.size());
}

TEST (XmlTreeReader, BoundsDepthAttributesAndItems)
{
    DocumentLimits limits;
    // With these bounds nested (10) is the deepest allowed and nested (11) is one level too many;
    // two attributes pass and three fail.
    limits.maxTreeDepth = 10;
    limits.maxPropertiesPerNode = 2;
    limits.maxTreeItems = 12;

    juce::ValueTree tree;
    EXPECT_TRUE (readText (nested (10), tree, limits).wasOk());
    EXPECT_TRUE (readText (nested (11), tree, limits).failed());
    EXPECT_TRUE (readText ("<a x='1' y='2'/>", tree, limits).wasOk());
    EXPECT_TRUE (readText ("<a x='1' y='2' z='3'/>", tree, limits).failed());

    // The root plus twelve children makes 13 items, one more than maxTreeItems of 12, so this
    // fails while depth and attributes stay within their bounds.
    juce::String wide ("<r>");
    for (int i = 0; i < 12; ++i)
        wide << "<c/>";
    wide << "</r>";
    EXPECT_TRUE (readText (wide, tree, limits).failed());
}

TEST (XmlTreeReader, DefaultLimitsRefuseAHundredThousandLevelsWithoutRecursing)
{
    juce::ValueTree tree;
    // A recursive reader could run out of stack at this depth; the test only asks for a failed
    // result.
    const auto result = readText (nested (100000), tree);
    EXPECT_TRUE (result.failed());
}

TEST (XmlStructureCheck, CountsNestingByTagsNotByCharactersInsideValues)
{
    DocumentLimits limits;
    limits.maxTreeDepth = 3;

    // Each level carries attribute values holding /> and >, which a raw character scan would take
    // for the end of an empty element or of a tag. Only a quote-aware count gives depth 3 for ok
    // and 4 for tooDeep.
    auto nestedWithQuotedBrackets = [] (int depth)
    {
        juce::String text;
        for (int i = 0; i < depth; ++i)
            text << "<n a=\"/>\" b='>'>";
        for (int i = 0; i < depth; ++i)
            text << "</n>";
        return text;
    };

    const auto ok = nestedWithQuotedBrackets (3);
    const auto tooDeep = nestedWithQuotedBrackets (4);
    EXPECT_TRUE (checkXmlStructure (ok.toRawUTF8(), ok.getNumBytesAsUTF8(), limits).wasOk());
    EXPECT_TRUE (checkXmlStructure (tooDeep.toRawUTF8(), tooDeep.getNumBytesAsUTF8(), limits).failed());
}

} // namespace
} // namespace lullspan::XmlTreeReaderTest
