/*
 * Tests how name=value text is parsed into an assignment, applied to a processor's parameters and
 * listed back. Each applying test uses a fresh ProbeProcessor with four parameters: Gain, Mode and
 * two both named "X (Reserved)". This lets name lookup be checked for unique names, names
 * differing only in case and duplicate names. Successful cases check the normalised value the
 * parameter ends at. Failing cases check the message text and that Gain keeps its default of 1.
 */
#include "ProbeProcessor.h"
#include "host/core/ParameterAccess.h"

#include <gtest/gtest.h>

namespace lullspan::host::ParameterAccessTest
{
namespace
{
using testing::ProbeProcessor;

TEST(ParameterAssignmentParsing, SplitsNameAndValue)
{
    struct Case
    {
        const char* text;
        bool valid;
        const char* name;
        const char* value;
    };
    // Whitespace around the name and the value is trimmed, but inner spaces are kept. The split is
    // at the first '=', so "Label=a=b" keeps "a=b" as the value. A missing '=', an empty name or
    // an empty value gives no assignment.
    const Case cases[] = {
        { "Mix=0.5", true, "Mix", "0.5" },
        { " Split Low = 250 Hz ", true, "Split Low", "250 Hz" },
        { "Loop Length=1/8 T", true, "Loop Length", "1/8 T" },
        { "#12=1", true, "#12", "1" },
        { "Label=a=b", true, "Label", "a=b" },
        { "Mix", false, "", "" },
        { "=0.5", false, "", "" },
        { "Mix=", false, "", "" },
        { "", false, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto assignment = parseAssignment(c.text);
        // ASSERT leaves the whole test at the first mismatch, so later cases are not run after one
        // fails.
        ASSERT_EQ(assignment.has_value(), c.valid);
        if (assignment)
        {
            EXPECT_EQ(assignment->name, c.name);
            EXPECT_EQ(assignment->value, c.value);
        }
    }
}

TEST(ParameterAccess, SetsNormalisedValuesAndTextsByNameOrIndex)
{
    struct Case
    {
        ParameterAssignment assignment;
        int index;
        float expected;
    };
    // Mode has three choices, so choice indices 0, 1 and 2 normalise to 0, 0.5 and 1: "2x" is
    // index 1, giving 0.5. "#3" addresses the fourth parameter, the second "X (Reserved)", which
    // cannot be reached by name.
    const Case cases[] = {
        { { "Gain", "0.25" }, 0, 0.25f },
        { { "gain", "0" }, 0, 0.0f },           // case-insensitive when unique
        { { "Mode", "2x" }, 1, 0.5f },          // text through the parameter
        { { "Mode", "4x" }, 1, 1.0f },
        { { "#3", "1" }, 3, 1.0f },             // a placeholder by index
        { { "Gain", "1e-1" }, 0, 0.1f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.assignment.name + "=" + c.assignment.value).toStdString());
        // A new probe per case keeps one case's value from carrying into the next.
        ProbeProcessor probe;
        ASSERT_TRUE(applyAssignment(probe, c.assignment).wasOk());
        EXPECT_FLOAT_EQ(probe.getParameters()[c.index]->getValue(), c.expected);
    }
}

TEST(ParameterAccess, ReportsUnknownAmbiguousAndOutOfRangeRequests)
{
    struct Case
    {
        ParameterAssignment assignment;
        std::vector<const char*> messageParts;
    };
    // An unknown name lists the known names. The duplicate name reports the count and points to
    // #<index>. Values outside 0..1 are refused rather than clamped. "#4" is one past the last of
    // 4 parameters.
    const Case cases[] = {
        { { "Mixx", "0.5" }, { "unknown parameter \"Mixx\"", "\"Gain\"", "\"Mode\"", "\"X (Reserved)\"" } },
        { { "X (Reserved)", "0.5" }, { "ambiguous", "2 parameters", "#<index>" } },
        { { "Gain", "1.5" }, { "outside the normalised range" } },
        { { "Gain", "-0.1" }, { "outside the normalised range" } },
        { { "#4", "0.5" }, { "no parameter at index \"4\"", "4 parameters" } },
        { { "#x", "0.5" }, { "no parameter at index \"x\"" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.assignment.name + "=" + c.assignment.value).toStdString());
        ProbeProcessor probe;
        const auto result = applyAssignment(probe, c.assignment);
        ASSERT_TRUE(result.failed());
        for (const auto* part : c.messageParts)
            EXPECT_TRUE(result.getErrorMessage().contains(part)) << result.getErrorMessage();
        // Gain starts at 1, so this proves a failed assignment changed nothing, including the
        // "Gain" cases with bad values.
        EXPECT_FLOAT_EQ(probe.gain->get(), 1.0f) << "nothing may change on failure";
    }
}

TEST(ParameterAccess, DescribesEveryParameterOnItsOwnLine)
{
    ProbeProcessor probe;
    *probe.mode = 1;
    // trimEnd drops trailing whitespace before splitting, so the count of 4 is only the parameter
    // lines.
    const auto lines = juce::StringArray::fromLines(describeParameters(probe).trimEnd());
    ASSERT_EQ(lines.size(), 4);
    // Columns are index, name, normalised value to four places, and the parameter's own text. For
    // Mode at index 1 these are 0.5000 and "2x".
    EXPECT_EQ(lines[0], "0\tGain\t1.0000\t1.00");
    EXPECT_EQ(lines[1], "1\tMode\t0.5000\t2x");
    // Only the prefix is checked for the reserved parameter, so its text column is left open.
    EXPECT_TRUE(lines[3].startsWith("3\tX (Reserved)\t0.0000\t"));
}
} // namespace
} // namespace lullspan::host::ParameterAccessTest
