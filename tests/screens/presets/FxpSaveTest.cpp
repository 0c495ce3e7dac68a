/*
 * Checks that saving a preset writes a file the loader reads back value for value, with the header
 * layout and size fields the reader expects. It also checks that a failed save keeps an existing
 * file. FailingStream wraps a file output stream so that it fails or silently drops bytes after a
 * count, and tests install it through presets.setStreamOpener. SaveFailures seeds kept.fxp with
 * "old content". After each failed save, expectOldFileKept confirms that this file and the folder
 * listing are unchanged and that one error names the target path.
 */
#include "PresetFixture.h"

#include "screens/presets/FxpFileHeader.h"

#include <cstring>
#include <unistd.h>

namespace lullspan::FxpSaveTest
{
namespace
{
using test::PresetFixture;

// Reads four bytes at offset as a big-endian integer; offset + 4 must lie inside the block.
std::uint32_t bigEndianAt (const juce::MemoryBlock& bytes, int offset)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (bytes.getData()) + offset);
}

juce::String fourCharsAt (const juce::MemoryBlock& bytes, int offset)
{
    return juce::String (static_cast<const char*> (bytes.getData()) + offset, 4);
}

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

TEST_F (PresetFixture, RandomStatesComeBackMemberForMember)
{
    juce::Random random (19);
    const auto file = folder.getChildFile ("round.fxp");

    for (int round = 0; round < 8; ++round)
    {
        randomise (random);
        const auto saved = storedValues();
        ASSERT_TRUE (save (file));
        EXPECT_TRUE (log.errors.empty());

        randomise (random);
        // The second randomise must change the state, or a load that did nothing would still
        // compare equal.
        ASSERT_NE (storedValues(), saved);
        ASSERT_TRUE (load (file)) << (log.errors.empty() ? juce::String() : log.errors.front());

        const auto loaded = storedValues();
        // Compared one member at a time, so a failure names the member index and the round.
        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ (loaded[i], saved[i]) << "member " << i << " in round " << round;

        EXPECT_TRUE (log.errors.empty());
        ASSERT_EQ (log.messages.size(), 1u);
        EXPECT_EQ (log.messages.front(), texts().loadPresetSuccess.getText());
        // A load from file marks the preset manager as the requester.
        EXPECT_EQ (state().metaData.requester.getValue(), LoadingRequester::PresetManager);
        log.clear();
    }
}

TEST_F (PresetFixture, WrittenHeaderFollowsTheBankLayout)
{
    const auto file = folder.getChildFile ("header.fxp");
    ASSERT_TRUE (save (file));
    const auto bytes = contentOf (file);
    // More than 166 bytes keeps the 6-byte marker comparison at 160 inside the file.
    ASSERT_GT (bytes.getSize(), 166u);

    const auto chunkSize = bigEndianAt (bytes, 156);
    // The file is the header plus the chunk and nothing else, so its size is 160 + chunk size.
    EXPECT_EQ (bytes.getSize(), 160u + chunkSize);
    EXPECT_EQ (fourCharsAt (bytes, 0), "CcnK");
    // The byte size counts from offset 8 to the end: chunk size + 160 - 8.
    EXPECT_EQ (bigEndianAt (bytes, 4), chunkSize + 152u);
    EXPECT_EQ (fourCharsAt (bytes, 8), "FBCh");
    EXPECT_EQ (bigEndianAt (bytes, 12), 1u);
    EXPECT_EQ (fourCharsAt (bytes, 16), "KMZ1");
    EXPECT_EQ (bigEndianAt (bytes, 20), 0x0001010Cu);
    EXPECT_EQ (bigEndianAt (bytes, 24), 1u);
    for (int i = 28; i < 156; ++i)
        EXPECT_EQ (bytes[i], 0) << i;
    EXPECT_EQ (std::memcmp (static_cast<const char*> (bytes.getData()) + 160, "#zip#\0", 6), 0);

    // The header alone, for a chunk that needs the whole 32 bits.
    const auto large = FxpFileHeader::make (0xFFFFFF00u);
    EXPECT_EQ (large.getSize(), 160u);
    EXPECT_EQ (bigEndianAt (large, 156), 0xFFFFFF00u);
    // 0xFFFFFF00 + 152 = 0xFFFFFF98, which still fits in 32 bits.
    EXPECT_EQ (bigEndianAt (large, 4), 0xFFFFFF98u);
}

TEST_F (PresetFixture, SavingOverALongerFileLeavesExactlyTheNewFile)
{
    const auto file = folder.getChildFile ("long.fxp");
    // 11 characters times 20000 gives 220000 bytes of old content, so any bytes left from it after
    // the save would break the size check.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old preset ", 20000)));
    ASSERT_TRUE (save (file));
    const auto bytes = contentOf (file);
    EXPECT_EQ (bytes.getSize(), 160u + bigEndianAt (bytes, 156));
    // Nothing else is left in the folder (no temporary file).
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    // Counted once with hidden files included, so a hidden temporary would also show.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

// Names up to the file system's limit save and load back; the temporary
// file's name does not grow with the target's.
TEST_F (PresetFixture, NamesUpToTheFileSystemsLimitSave)
{
    juce::Random random (23);

    for (const int length : { 200, 241, 242, 250, 255 })
    {
        SCOPED_TRACE (length);
        // length - 4 letters plus ".fxp" gives exactly length characters; 255 is the common limit
        // for one name component.
        const auto name = juce::String::repeatedString ("n", length - 4) + ".fxp";
        const auto file = folder.getChildFile (name);
        ASSERT_EQ (file.getFileName().length(), length);

        randomise (random);
        const auto saved = storedValues();
        EXPECT_TRUE (save (file)) << (log.errors.empty() ? juce::String() : log.errors.front());
        EXPECT_TRUE (log.errors.empty());
        ASSERT_TRUE (file.existsAsFile());

        randomise (random);
        ASSERT_TRUE (load (file));
        EXPECT_EQ (storedValues(), saved);
        EXPECT_TRUE (file.deleteFile());
        // Once the target is deleted the folder must be empty, which proves no temporary survived.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0) << "a temporary was left";
        log.clear();
    }
}

// A file stream whose writes fail or fall short after a number of bytes.
class FailingStream final : public juce::FileOutputStream
{
public:
    FailingStream (const juce::File& target, size_t bytesToWrite, bool reportFailure)
        : juce::FileOutputStream (target), remaining (bytesToWrite), reportsFailure (reportFailure)
    {
    }

    bool write (const void* data, size_t numBytes) override
    {
        // Passes on at most the bytes still allowed. With 100 to go, a 160-byte write hands 100 to
        // the file and drops 60.
        const auto taken = std::min (numBytes, remaining);
        remaining -= taken;
        if (! juce::FileOutputStream::write (data, taken))
            return false;
        // Reports failure only when bytes were dropped and reportsFailure is set; otherwise a
        // short write claims success.
        return taken == numBytes || ! reportsFailure;
    }

private:
    size_t remaining;
    bool reportsFailure;
};

struct SaveFailures : PresetFixture
{
    // Each test starts with kept.fxp holding known text that a failed save must leave as it is.
    void SetUp() override { ASSERT_TRUE (existing.replaceWithText ("old content")); }

    // The old file is untouched, no temporary is left, and one error names
    // the path.
    void expectOldFileKept (const juce::File& target, const juce::String& reason)
    {
        EXPECT_EQ (existing.loadFileAsString(), "old content");
        juce::Array<juce::File> left;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            left.add (entry.getFile());
        // One entry is the kept file. A second is allowed only when it is the target itself, as
        // with a folder target.
        EXPECT_TRUE (left.size() == 1 || (left.size() == 2 && left.contains (target))) << left.size();

        ASSERT_EQ (log.errors.size(), 1u);
        const auto& text = log.errors.front();
        // Only the headline, the text's first line, is compared.
        EXPECT_TRUE (text.startsWith (texts().fxpSaveCannotCreateFile.getText().upToFirstOccurrenceOf ("\n", false, false)));
        EXPECT_TRUE (text.contains (target.getFullPathName())) << text;
        if (reason.isNotEmpty())
        {
            EXPECT_TRUE (text.contains (reason)) << text;
        }
        log.clear();
    }

    juce::File existing { folder.getChildFile ("kept.fxp") };
};

TEST_F (SaveFailures, InjectedStreamFailuresKeepTheOldFile)
{
    struct Case
    {
        const char* name;
        size_t bytes;
        bool reportsFailure;
    };
    // Failing at once, inside the header, inside the chunk; and writes that
    // claim success but fall short.
    const Case cases[] = { { "fails at once", 0, true }, { "fails in the header", 100, true }, { "fails in the chunk", 200, true }, { "silently short", 0, false }, { "silently short in the chunk", 170, false } };
    // The header is 160 bytes, so 100 fails inside it while 170 and 200 fail inside the chunk. A
    // count of 0 with reportsFailure false writes nothing yet reports success.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        presets.setStreamOpener ([c] (const juce::File& file)
                                 { return std::make_unique<FailingStream> (file, c.bytes, c.reportsFailure); });
        EXPECT_FALSE (save (existing));
        // Failing writes and silently short writes must both end with the write-failed reason.
        expectOldFileKept (existing, texts().fxpSaveWriteFailed.getText());
    }

    // A stream that does not open.
    presets.setStreamOpener ([] (const juce::File&)
                             { return std::make_unique<juce::FileOutputStream> (juce::File ("/nonexistent-lullspan/x/y")); });
    EXPECT_FALSE (save (existing));
    expectOldFileKept (existing, {});

    // An empty opener restores the normal stream, and the save then succeeds over the same file.
    presets.setStreamOpener ({});
    EXPECT_TRUE (save (existing));
    EXPECT_GT (existing.getSize(), 160);
}

TEST_F (SaveFailures, AFolderAsTargetIsRefusedAndKept)
{
    const auto target = folder.getChildFile ("empty.fxp");
    ASSERT_TRUE (target.createDirectory());
    EXPECT_FALSE (save (target));
    // The directory is left in place, not replaced by a file.
    EXPECT_TRUE (target.isDirectory());
    expectOldFileKept (target, texts().fxpFileNotRegular.getText());
}

TEST_F (SaveFailures, AReadOnlyFolderKeepsTheOldFile)
{
    ASSERT_TRUE (folder.setReadOnly (true, false));
    // Permissions do not bind the super-user.
    const auto probe = folder.getChildFile ("probe");
    // If a probe file can still be created, the read-only flag does not bind this user and the
    // test is skipped.
    if (probe.create().wasOk())
    {
        probe.deleteFile();
        GTEST_SKIP() << "the folder stays writable for this user";
    }

    EXPECT_FALSE (save (existing));
    expectOldFileKept (existing, {});
    // A file that did not exist before is refused too and leaves nothing behind.
    EXPECT_FALSE (save (folder.getChildFile ("new.fxp")));
    EXPECT_FALSE (folder.getChildFile ("new.fxp").exists());
    log.clear();
}

TEST_F (SaveFailures, PathsInTheErrorAreEscapedForTheDialog)
{
    // The folder odd is never created, so saving into it fails and the error shows the path with
    // [, |, ] and ^ each prefixed by ^.
    const auto odd = folder.getChildFile ("a[b|c]^d");
    EXPECT_FALSE (save (odd.getChildFile ("x.fxp")));
    ASSERT_EQ (log.errors.size(), 1u);
    EXPECT_TRUE (log.errors.front().contains ("a^[b^|c^]^^d/x.fxp")) << log.errors.front();
    log.clear();
}
} // namespace
} // namespace lullspan::FxpSaveTest
