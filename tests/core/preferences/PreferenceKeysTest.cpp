/*
 * Checks the text each PreferenceKeys constant holds and whether it is the versioned subtype. A
 * table pairs each constant with its exact text and a versioned flag. The loop compares the text
 * and uses dynamic_cast to tell a PreferenceKeyWithVersion from a plain PreferenceKey. A second
 * test shows that the versioned subtype appends its version straight after the given text.
 */
#include "core/preferences/PreferenceKeys.h"

#include <gtest/gtest.h>

namespace lullspan::PreferenceKeysTest
{
namespace
{
struct KeyCase
{
    // Held through the base type, so the versioned check below has to find the subtype at run
    // time.
    const PreferenceKey* key;
    const char* text;
    bool versioned;
};

TEST (PreferenceKeys, EveryKeyHasItsExactText)
{
    const KeyCase cases[] = {
        { &PreferenceKeys::libraryPath2, "LibraryPath2", false },
        { &PreferenceKeys::showLegacyPresets, "ShowLegacyPresets", false },
        { &PreferenceKeys::scaling, "Scaling", false },
        { &PreferenceKeys::useOpenGl, "UseOpenGl", false },
        { &PreferenceKeys::colourMode, "ColourMode", false },
        { &PreferenceKeys::polyphony, "Polyphony", false },
        { &PreferenceKeys::useConstantBaseLatency, "UseConstantBaseLatency", false },
        { &PreferenceKeys::snapToGridByDefault, "SnapToGridByDefault", false },
        { &PreferenceKeys::snapPitchToGridByDefault, "SnapPitchToGridByDefault", false },
        { &PreferenceKeys::fxpDirectory, "FxpDirectory", false },
        { &PreferenceKeys::lastUpdateCheck, "LastUpdateCheck1.1.12", true },
        { &PreferenceKeys::lastUpdateCheckWorked, "LastUpdateCheckWorked1.1.12", true },
        { &PreferenceKeys::lastUpdateCheckMessage, "LastUpdateCheckMessage1.1.12", true },
        { &PreferenceKeys::textsFilePath, "TextsFilePath", false },
        { &PreferenceKeys::sync, "Sync", false },
    };

    for (const auto& c : cases)
    {
        // Tags any failure with the key's text, because every case reports from the same source
        // line.
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.key->key, juce::String (c.text));
        // A non-null cast means the constant really is a PreferenceKeyWithVersion, and the table's
        // flag must agree.
        EXPECT_EQ (dynamic_cast<const PreferenceKeyWithVersion*> (c.key) != nullptr, c.versioned);
    }
}

TEST (PreferenceKeys, VersionedKeyAppendsTheVersionWithoutSeparator)
{
    const PreferenceKeyWithVersion key ("Anything");
    // The version suffix follows the name with no dot, dash or space between them.
    EXPECT_EQ (key.key, juce::String ("Anything1.1.12"));

    // A later version files the same setting under another text.
    EXPECT_NE (PreferenceKeys::lastUpdateCheck.key, juce::String ("LastUpdateCheck1.2.0"));
}
} // namespace
} // namespace lullspan::PreferenceKeysTest
