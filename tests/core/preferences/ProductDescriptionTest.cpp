/*
 * Checks how the product identifier is formed and what createProductInfo reports.
 * makeProductIdentifier is driven by a table of name, version and expected result. The table shows
 * spaces removed, a trailing number dropped from the name, and the version's leading number
 * appended only when it is not 1. The last test pins each field of the product description and
 * checks its URLs only by scheme and ending.
 */
#include "core/product/ProductIdentifier.h"
#include "core/product/ProductInfo.h"

#include <gtest/gtest.h>

namespace lullspan::ProductDescriptionTest
{
namespace
{
TEST (ProductIdentifier, ThisProductIsCalledLullspan)
{
    EXPECT_EQ (getProductIdentifier(), juce::String ("Lullspan"));
}

TEST (ProductIdentifier, TrimsTheNameAndAppendsMajorVersionsOtherThanOne)
{
    struct Case
    {
        const char* name;
        const char* version;
        const char* expected;
    };

    // Version 2.0.3 appends 2 while 1.4 appends nothing. Example Name 2 loses its trailing 2 but
    // Ab3 keeps its digit. Name 10 with 10.2 gives Name10, not Name1010, and an empty version
    // appends nothing.
    const Case cases[] = {
        { "Lullspan", "1.1.12", "Lullspan" },
        { "Lullspan", "2.0.3", "Lullspan2" },
        { "Lullspan", "1.4", "Lullspan" },
        { "Lullspan", "3", "Lullspan3" },
        { "Example Name 2 ", "1.0", "ExampleName" },
        { "Ab3 Cd", "1.0", "Ab3Cd" },
        { "Name 10", "10.2", "Name10" },
        { "Plain", "", "Plain" },
    };

    for (const auto& c : cases)
    {
        // Tags any failure with its name and version, because every case reports from the same
        // source line.
        SCOPED_TRACE (juce::String (c.name) + " / " + c.version);
        EXPECT_EQ (makeProductIdentifier (c.name, c.version), juce::String (c.expected));
    }
}

TEST (ProductInfo, DescribesThisProduct)
{
    const auto info = createProductInfo();

    EXPECT_EQ (info.parameterCount, 48);
    EXPECT_EQ (info.productName, juce::String ("Lullspan"));
    EXPECT_EQ (info.bundleIdentifier, juce::String ("de.brackwater.lullspan"));
    EXPECT_EQ (info.defaultWidth, 500);
    EXPECT_EQ (info.defaultHeight, 335);
    EXPECT_TRUE (info.versionSuffix.isEmpty());
    // Only the scheme and the ending are fixed, so the host part is not pinned here.
    EXPECT_TRUE (info.updateUrl.startsWith ("https://"));
    EXPECT_TRUE (info.updateUrl.endsWith ("/update?product=lullspan&version=1.1.12"));
    EXPECT_TRUE (info.tutorialsUrl.startsWith ("https://"));
    EXPECT_TRUE (info.tutorialsUrl.endsWith ("/lullspan-tutorials"));
    // This product sets no icons and no quantification, so the pointers are null and the count is
    // zero.
    EXPECT_EQ (info.icons, nullptr);
    EXPECT_EQ (info.iconCount, 0);
    EXPECT_EQ (info.quantification, nullptr);
}
} // namespace
} // namespace lullspan::ProductDescriptionTest
