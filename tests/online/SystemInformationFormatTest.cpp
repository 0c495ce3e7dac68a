/*
 * Checks how system-information values are turned into text: numbers with fixed or trimmed
 * decimals, units and percentages, independence from the global C++ locale, and the fallbacks for
 * vendor, channels, permissions, screens and locale regions. Each formatter is called directly
 * with chosen inputs and compared with the exact text.
 */
#include "online/SystemInformationFormat.h"

#include <gtest/gtest.h>

#include <locale>

namespace lullspan::SystemInformationFormatTest
{
namespace
{
namespace Format = SystemInformationFormat;

TEST (SystemInformationFormat, NumbersAreWrittenAsSpecified)
{
    struct Case
    {
        juce::String actual;
        const char* expected;
    };

    // Tempo keeps at most eight decimals and drops trailing zeros, so 99.123456789 becomes
    // 99.12345679; memory is megabytes over 1024 with three decimals, so 16384 gives 16.000 GB; up
    // time is milliseconds over a day, so 36 hours gives 1.500 days and the largest 32-bit count
    // 49.710 days; host scale is truncated, so 1.259 gives 125%, not 126%; a CPU speed of 0 gives
    // 'Unknown'.
    const Case cases[] = {
        { Format::tempo (120.0), "120" },
        { Format::tempo (128.5), "128.5" },
        { Format::tempo (1.0), "1" },
        { Format::tempo (99.123456789), "99.12345679" },
        { Format::tempo (100.0), "100" },
        { Format::sampleRate (44100.0f), "44100" },
        { Format::sampleRate (48000.0f), "48000" },
        { Format::sampleRate (22050.5f), "22050.5" },
        { Format::memory (16384), "16.000 GB (total)" },
        { Format::memory (8192), "8.000 GB (total)" },
        { Format::memory (0), "0.000 GB (total)" },
        { Format::upTime (36u * 3600u * 1000u), "1.500 days" },
        { Format::upTime (0u), "0.000 days" },
        { Format::upTime (0xffffffffu), "49.710 days" },
        { Format::cpuSpeed (2600), "2.600 GHz (current)" },
        { Format::cpuSpeed (0), "Unknown" },
        { Format::zoom (125), "125%" },
        { Format::hostScale (1.5f), "150%" },
        { Format::hostScale (1.259f), "125%" },
        { Format::hostScale (1.0f), "100%" },
        { Format::fixed (16.0, 3), "16.000" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, juce::String (c.expected));
}

// A decimal comma, as a host running in a German locale would have it.
struct CommaPunctuation : std::numpunct<char>
{
    // Only the decimal point changes; everything else stays as in the classic locale.
    char do_decimal_point() const override { return ','; }
};

TEST (SystemInformationFormat, NumbersIgnoreTheHostsLocale)
{
    // The earlier global locale is restored straight after the three calls, before any expectation
    // runs, so the comma locale never leaks into later tests.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaPunctuation));
    const auto tempo = Format::tempo (128.5);
    const auto memory = Format::memory (16384);
    const auto rate = Format::sampleRate (22050.5f);
    std::locale::global (previous);

    EXPECT_EQ (tempo, juce::String ("128.5"));
    EXPECT_EQ (memory, juce::String ("16.000 GB (total)"));
    EXPECT_EQ (rate, juce::String ("22050.5"));
}

TEST (SystemInformationFormat, TextsAndFallbacks)
{
    // The vendor text is trimmed; only when it is empty is the first word of the model used, so
    // text of nothing but spaces trims to nothing and yields 'Unknown'.
    EXPECT_EQ (Format::cpuVendor ("  GenuineIntel ", "Intel(R) Core"), juce::String ("GenuineIntel"));
    EXPECT_EQ (Format::cpuVendor ("", "Apple M2"), juce::String ("Apple"));
    EXPECT_EQ (Format::cpuVendor (" ", "AMD Ryzen"), juce::String ("Unknown"));

    EXPECT_EQ (Format::channels (2, 2, false), juce::String ("Stereo In, Stereo Out"));
    EXPECT_EQ (Format::channels (1, 2, false), juce::String ("Mono In, Stereo Out"));
    // Zero input channels still read as Mono In, and the sidechain flag adds a third part.
    EXPECT_EQ (Format::channels (0, 1, true), juce::String ("Mono In, Mono Out, Sidechain"));

    // File-type bits are dropped and only the permission digits are kept, with set-id bits as a
    // fourth leading digit, as 04755 shows; 'U' and 'G' follow for the two flags.
    EXPECT_EQ (Format::permissions (0100644, true, true), juce::String ("644UG"));
    EXPECT_EQ (Format::permissions (0600, false, false), juce::String ("600"));
    EXPECT_EQ (Format::permissions (0, false, false), juce::String ("000"));
    EXPECT_EQ (Format::permissions (04755, true, false), juce::String ("4755U"));

    // Only width and height are printed, never the position; the flag appends '(current)'.
    EXPECT_EQ (Format::screenSize ({ 0, 0, 2560, 1440 }, true), juce::String ("2560*1440 (current)"));
    EXPECT_EQ (Format::screenSize ({ 2560, 0, 1920, 1080 }, false), juce::String ("1920*1080"));

    // The region is the part after the underscore, cut at a dot or '@'; a locale without an
    // underscore gives empty text.
    EXPECT_EQ (Format::regionOfLocale ("de_DE.UTF-8"), juce::String ("DE"));
    EXPECT_EQ (Format::regionOfLocale ("en_US"), juce::String ("US"));
    EXPECT_EQ (Format::regionOfLocale ("sr_RS@latin"), juce::String ("RS"));
    EXPECT_EQ (Format::regionOfLocale ("C.UTF-8"), juce::String());
    EXPECT_EQ (Format::regionOfLocale ("POSIX"), juce::String());
    EXPECT_EQ (Format::regionOfLocale (""), juce::String());
}
} // namespace
} // namespace lullspan::SystemInformationFormatTest
