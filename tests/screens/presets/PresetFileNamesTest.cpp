/*
 * Checks how preset file names are built and where the preset folder points. proposedFileName
 * turns a program name into one file name that stays in the folder, and withFxpExtension and
 * appendedNameExists settle the extension a typed save name ends with. The fixture's PresetFiles
 * remembers the folder of the last save or load in the shared preferences. The last test works on
 * real temporary folders, so its steps depend on the order in which folders are created, stored
 * and deleted.
 */
#include "PresetFixture.h"

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "screens/presets/PresetFileNames.h"

namespace lullspan::PresetFileNamesTest
{
namespace
{
using namespace PresetFileNames;
using test::PresetFixture;

TEST (PresetFileNames, ProposedNamesStayInsideTheFolderAndAreNeverEmpty)
{
    struct Case
    {
        juce::String programName, expected;
    };
    // An exact "Init" becomes "Untitled", but "init" and "Init " do not, so that check is
    // case-sensitive and runs before trimming. Path separators, the drive colon, control
    // characters and the characters /\:*?"<>| are dropped, and leading dots and spaces go. So ".."
    // leaves nothing and falls back to "Untitled", while 5000 x's are cut to 64.
    const Case cases[] = {
        { "Init", "Untitled.fxp" },
        { "init", "init.fxp" },
        { "Init ", "Init.fxp" },
        { "Init2", "Init2.fxp" },
        { "Slow Pad", "Slow Pad.fxp" },
        { "", "Untitled.fxp" },
        { "..", "Untitled.fxp" },
        { "../../etc/passwd", "etcpasswd.fxp" },
        { "/absolute/path", "absolutepath.fxp" },
        { "C:\\Users\\x", "CUsersx.fxp" },
        { ".hidden", "hidden.fxp" },
        { " . .name", "name.fxp" },
        { "tab\there\nand\x7f"
          "bell\a",
          "tabhereandbell.fxp" },
        { "a/b\\c:d*e?f\"g<h>i|j", "abcdefghij.fxp" },
        { juce::String::repeatedString ("x", 5000), juce::String::repeatedString ("x", 64) + ".fxp" },
        { juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f"
                                  "e \xe2\x86\x92 Ende"),
          juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f"
                                  "e \xe2\x86\x92 Ende.fxp") },
    };
    for (const auto& c : cases)
        EXPECT_EQ (proposedFileName (c.programName), c.expected) << c.programName.substring (0, 40);

    // Cut to the cap in characters, not bytes.
    const auto accented = proposedFileName (juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 100));
    // 100 repeats of one multi-byte character are cut to 64 characters, and length() counts
    // characters, so the result is 64 plus the 4 of ".fxp".
    EXPECT_EQ (accented.length(), 64 + 4);
}

TEST (PresetFileNames, ExtensionIsAppendedOnlyWhenMissingInAnyCase)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    struct Case
    {
        const char* typed;
        const char* saved;
    };
    // Only ".fxp" counts as the extension, matched ignoring case and kept in its typed case. Any
    // other ending gets ".fxp" appended, whether ".fxb", a bare trailing dot or ".fxp" before
    // another extension, so "name." becomes "name..fxp".
    const Case cases[] = { { "name", "name.fxp" }, { "name.fxp", "name.fxp" }, { "name.FXP", "name.FXP" }, { "name.Fxp", "name.Fxp" }, { "name.fxb", "name.fxb.fxp" }, { "name.", "name..fxp" }, { "name.fxp.txt", "name.fxp.txt.fxp" }, { "fxp", "fxp.fxp" } };
    for (const auto& c : cases)
        EXPECT_EQ (withFxpExtension (folder.getChildFile (c.typed)), folder.getChildFile (c.saved)) << c.typed;
}

TEST (PresetFileNames, AnExistingAppendedNameNeedsTheUsersConsent)
{
    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    const auto typed = folder.getChildFile ("Pad");
    // True only when the typed name lacks the extension and the name with ".fxp" added is an
    // existing file.
    EXPECT_FALSE (appendedNameExists (typed));

    ASSERT_TRUE (folder.getChildFile ("Pad.fxp").replaceWithText ("old"));
    EXPECT_TRUE (appendedNameExists (typed));
    // The dialog asked about a name typed with the extension itself.
    EXPECT_FALSE (appendedNameExists (folder.getChildFile ("Pad.fxp")));
    // Any case of the extension counts as typed with it, so no appended name is checked.
    EXPECT_FALSE (appendedNameExists (folder.getChildFile ("Pad.FXP")));
    // A file of the typed name alone does not count.
    ASSERT_TRUE (folder.getChildFile ("Lead").replaceWithText ("other"));
    EXPECT_FALSE (appendedNameExists (folder.getChildFile ("Lead")));

    folder.deleteRecursively();
}

TEST_F (PresetFixture, PresetFolderFollowsTheLastFileAndFallsBackToDocuments)
{
    const auto applicationId = provider.getService<Preferences> (ServiceDomain::Shared)->getApplicationId();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // Both an empty and a relative stored folder are ignored, and each falls back to the documents
    // folder.
    ASSERT_TRUE (Preferences::writeString (applicationId, PreferenceKeys::fxpDirectory, ""));
    EXPECT_EQ (presets.getPresetFolder(), documents);
    ASSERT_TRUE (Preferences::writeString (applicationId, PreferenceKeys::fxpDirectory, "relative/folder"));
    EXPECT_EQ (presets.getPresetFolder(), documents);

    // A save remembers its folder, even one that fails.
    const auto sub = folder.getChildFile ("sub");
    ASSERT_TRUE (sub.createDirectory());
    ASSERT_TRUE (save (sub.getChildFile ("a.fxp")));
    EXPECT_EQ (presets.getPresetFolder(), sub);
    EXPECT_FALSE (save (folder.getChildFile ("missing").getChildFile ("b.fxp")));
    EXPECT_EQ (presets.getPresetFolder(), sub) << "a folder that does not exist is not stored";
    // A failed load still stores its folder when that folder exists, so the stored path is now
    // folder rather than sub.
    EXPECT_FALSE (load (folder.getChildFile ("c.fxp")));
    EXPECT_EQ (Preferences::readString (applicationId, PreferenceKeys::fxpDirectory), folder.getFullPathName());

    // The proposal: the program name in the preset folder.
    state().metaData.programName.setValue ("Init");
    // The exact "Init" becomes "Untitled", placed in the folder stored by the load above.
    EXPECT_EQ (presets.getProposedSaveFile(), folder.getChildFile ("Untitled.fxp"));
    state().metaData.programName.setValue ("../Warm");
    EXPECT_EQ (presets.getProposedSaveFile(), folder.getChildFile ("Warm.fxp"));

    // A stored folder that went away.
    ASSERT_TRUE (sub.deleteRecursively());
    // sub no longer exists, so this load stores nothing and the folder kept from the earlier load
    // remains. Once that folder is deleted too, the fallback is documents again.
    EXPECT_FALSE (load (sub.getChildFile ("a.fxp")));
    EXPECT_EQ (presets.getPresetFolder(), folder);
    ASSERT_TRUE (folder.deleteRecursively());
    EXPECT_EQ (presets.getPresetFolder(), documents);
}
} // namespace
} // namespace lullspan::PresetFileNamesTest
