/*
 * Checks the system-information report tree built from a fixed set of inputs: a root section
 * titled 'System Information' holding six child sections, each a flat list of named rows stored as
 * properties in a set order. Further cases change single inputs to show how the product name is
 * reported, how a callback inserts extra plugin rows, and how the editor's display is chosen and
 * its area expressed.
 */
#include "online/SystemInformationReport.h"

#include <gtest/gtest.h>

namespace lullspan::SystemInformationReportTest
{
namespace
{
SystemInformationInputs sampleInputs()
{
    SystemInformationInputs in;
    // A 43-character hash that is not all hex is passed through unchanged into the Build section.
    in.buildHash = juce::String::repeatedString ("ab", 20) + "---";
    in.architecture = "Linux x86_64";
    in.buildTimestamp = "Apr 22 2026, 14:07:09";
    in.productName = "Lullspan";
    in.version = "1.1.12";
    in.channels = "Stereo In, Stereo Out";
    in.wrapperType = "VST3";
    in.permissions = juce::String ("644UG");
    in.pluginPath = "/usr/lib/vst3/Lullspan.vst3";
    in.hostName = "Unknown";
    in.tempo = 128.5;
    in.sampleRate = 48000.0f;
    in.hostPath = "/usr/bin/host";
    in.operatingSystem = "Linux 6.1.0";
    in.region = "DE";
    in.memoryMegabytes = 16384;
    // Thirty-six hours in milliseconds, reported as 1.500 days.
    in.millisecondCounter = 36u * 3600u * 1000u;
    in.localTime = "2024-03-05T14:07:09.250+01:00";
    in.cpuModel = "Some CPU";
    in.cpuVendor = "GenuineIntel";
    in.physicalCores = 8;
    in.logicalCores = 16;
    in.cpuMegahertz = 2600;
    in.displays = { { { 0, 0, 2560, 1440 }, { 0, 25, 2560, 1415 } },
                    { { 2560, 0, 1920, 1080 }, { 2560, 0, 1920, 1040 } } };
    // The centre 3000 400 is the middle of the bounds 2750 233 500 335 and lies only on the second
    // display, which spans x from 2560 to 4480.
    in.editor = SystemInformationInputs::Editor { 125, 1.259f, { 3000, 400 }, { 2750, 233, 500, 335 } };
    return in;
}

// Lists a section's property names in stored order, which is the row order the report sets.
juce::StringArray rowNames (const juce::ValueTree& section)
{
    juce::StringArray names;
    for (int i = 0; i < section.getNumProperties(); ++i)
        names.add (section.getPropertyName (i).toString());
    return names;
}

// Reads one row as text; a missing row gives empty text.
juce::String row (const juce::ValueTree& section, const char* name)
{
    return section.getProperty (juce::Identifier (name)).toString();
}

TEST (SystemInformationReport, HasSixSectionsInOrder)
{
    const auto report = buildSystemInformationReport (sampleInputs());

    EXPECT_EQ (report.getType(), juce::Identifier ("Section"));
    // The root holds only its title; every row lives in a child section.
    EXPECT_EQ (rowNames (report), juce::StringArray ({ "SectionTitle" }));
    EXPECT_EQ (row (report, "SectionTitle"), juce::String ("System Information"));

    const char* titles[] = { "Build", "Plugin", "Host", "System", "CPU", "UI" };
    ASSERT_EQ (report.getNumChildren(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const auto section = report.getChild (i);
        EXPECT_EQ (section.getType(), juce::Identifier ("Section"));
        // The title is each section's first property, ahead of its rows.
        EXPECT_EQ (section.getPropertyName (0).toString(), juce::String ("SectionTitle"));
        EXPECT_EQ (row (section, "SectionTitle"), juce::String (titles[i]));
        EXPECT_EQ (section.getNumChildren(), 0);
    }
}

TEST (SystemInformationReport, RowsOfEverySection)
{
    const auto report = buildSystemInformationReport (sampleInputs());

    struct Expected
    {
        int section;
        juce::StringArray names;
        juce::StringArray values;
    };

    // The row name 'Version ' includes a trailing space and must match exactly. Only the second
    // screen holds the editor's centre, so it alone is marked current, and the editor area 2750
    // 233 becomes 190 233, measured from that screen's top-left at 2560 0.
    const Expected expected[] = {
        { 0, { "SectionTitle", "Hash", "Architecture", "Timestamp" },
          { "Build", juce::String::repeatedString ("ab", 20) + "---", "Linux x86_64", "Apr 22 2026, 14:07:09" } },
        { 1, { "SectionTitle", "Name", "Version ", "Channels", "Type", "Permissions", "Path" },
          { "Plugin", "Lullspan", "1.1.12", "Stereo In, Stereo Out", "VST3", "644UG", "/usr/lib/vst3/Lullspan.vst3" } },
        { 2, { "SectionTitle", "Name", "BPM", "Sample rate", "Path" },
          { "Host", "Unknown", "128.5", "48000", "/usr/bin/host" } },
        { 3, { "SectionTitle", "OS name", "Region", "Memory", "Up Time", "Time" },
          { "System", "Linux 6.1.0", "DE", "16.000 GB (total)", "1.500 days", "2024-03-05T14:07:09.250+01:00" } },
        { 4, { "SectionTitle", "Model", "Vendor", "Cores", "Threads", "Speed" },
          { "CPU", "Some CPU", "GenuineIntel", "8", "16", "2.600 GHz (current)" } },
        { 5, { "SectionTitle", "Scale", "Host scale", "Screen 1", "Screen 1 user area", "Screen 2", "Screen 2 user area", "Editor area" },
          { "UI", "125%", "125%", "2560*1440", "0 25 2560 1415", "1920*1080 (current)", "2560 0 1920 1040", "190 233 500 335" } },
    };

    for (const auto& e : expected)
    {
        const auto section = report.getChild (e.section);
        SCOPED_TRACE (row (section, "SectionTitle"));
        EXPECT_EQ (rowNames (section), e.names);
        for (int i = 0; i < e.names.size(); ++i)
            EXPECT_EQ (section.getProperty (juce::Identifier (e.names[i])).toString(), e.values[i]) << e.names[i];
    }

    // Cores and threads are numbers, every other row a text.
    const auto cpu = report.getChild (4);
    // Cores and threads keep their integer type in the tree instead of being turned into text.
    EXPECT_TRUE (cpu.getProperty ("Cores").isInt());
    EXPECT_TRUE (cpu.getProperty ("Threads").isInt());
    EXPECT_TRUE (cpu.getProperty ("Speed").isString());
}

TEST (SystemInformationReport, ProductRowsFollowTheVersion)
{
    auto in = sampleInputs();
    // The name is expected back as 'Example Name', without the trailing ' 2 '.
    in.productName = "Example Name 2 ";
    // With no permissions value, the Permissions row is left out entirely.
    in.permissions.reset();

    // The callback receives the plugin section, and its rows land right after Version and before
    // Channels.
    const auto report = buildSystemInformationReport (in, [] (juce::ValueTree& plugin) { plugin.setProperty ("Extra", "yes", nullptr); });
    const auto plugin = report.getChild (1);

    EXPECT_EQ (rowNames (plugin), juce::StringArray ({ "SectionTitle", "Name", "Version ", "Extra", "Channels", "Type", "Path" }));
    EXPECT_EQ (row (plugin, "Name"), juce::String ("Example Name"));
}

TEST (SystemInformationReport, EditorOutsideEveryDisplayUsesScreenCoordinates)
{
    auto in = sampleInputs();
    // The centre lies on neither display, so no screen is marked and the editor area stays in
    // plain screen coordinates, negative values included.
    in.editor->centre = { -500, -500 };
    in.editor->screenBounds = { -750, -667, 500, 335 };

    const auto ui = buildSystemInformationReport (in).getChild (5);
    EXPECT_EQ (row (ui, "Screen 1"), juce::String ("2560*1440"));
    EXPECT_EQ (row (ui, "Screen 2"), juce::String ("1920*1080"));
    EXPECT_EQ (row (ui, "Editor area"), juce::String ("-750 -667 500 335"));
}

TEST (SystemInformationReport, EveryDisplayHoldingTheCentreIsMarkedAndTheLastOneCounts)
{
    auto in = sampleInputs();
    // The two displays overlap and both hold the centre 500 500; both are marked current, and the
    // area is measured from the later one, so 250 333 becomes 150 233.
    in.displays = { { { 0, 0, 1000, 1000 }, { 0, 0, 1000, 1000 } }, { { 100, 100, 1000, 1000 }, { 100, 100, 1000, 1000 } } };
    in.editor->centre = { 500, 500 };
    in.editor->screenBounds = { 250, 333, 500, 335 };

    const auto ui = buildSystemInformationReport (in).getChild (5);
    EXPECT_EQ (row (ui, "Screen 1"), juce::String ("1000*1000 (current)"));
    EXPECT_EQ (row (ui, "Screen 2"), juce::String ("1000*1000 (current)"));
    EXPECT_EQ (row (ui, "Editor area"), juce::String ("150 233 500 335"));
}

TEST (SystemInformationReport, WithoutAnEditorOnlyTheDisplaysAreListed)
{
    auto in = sampleInputs();
    // Without editor facts, the scale, host scale and editor area rows are all dropped.
    in.editor.reset();

    const auto ui = buildSystemInformationReport (in).getChild (5);
    EXPECT_EQ (rowNames (ui), juce::StringArray ({ "SectionTitle", "Screen 1", "Screen 1 user area", "Screen 2", "Screen 2 user area" }));
}
} // namespace
} // namespace lullspan::SystemInformationReportTest
