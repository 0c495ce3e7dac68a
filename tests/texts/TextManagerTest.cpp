/*
 * Tests how StandardTextManager picks and reads its source. Nothing is loaded before the first
 * setSource. Inline and built-in sources are read only once, while a File source is read again on
 * every reload. A file that cannot be used falls back to the built-in texts and adds exactly one
 * message. Files use the TextsFileSource fixture for a temporary path, and FileRegistry for one
 * built-in entry and one entry that only a test file defines, so each test can tell which source
 * was read.
 */
#include "TestRegistry.h"

#include "texts/BuiltInTexts.h"
#include "texts/TextSourceBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lullspan::TextManagerTest
{
namespace
{
// The whole error list when a File source cannot be used.
const juce::String fallbackMessage =
    "TextsFilePath preferences key exists, but the file is not readable. Using internal texts as fallback.";

/** A registry with one entry that the product's built-in texts define and one
    that a test file defines. */
struct FileRegistry
{
    // registry is declared before builtIn and custom, so it is constructed before these
    // initializers call add. "loadPresetSuccess" is expected to be among the built-in texts.
    FileRegistry() : builtIn (registry.add ("loadPresetSuccess")), custom (registry.add ("custom", { "n" })) {}

    test::TestRegistry registry;
    TextEntry& builtIn;
    TextEntry& custom;
};

class TextsFileSource : public ::testing::Test
{
protected:
    juce::TemporaryFile temporary { ".txt" };
    // Initialized from temporary, which is declared first.
    juce::File file = temporary.getFile();
};

TEST (TextManager, NotLoadedUntilTheFirstSource)
{
    test::TestRegistry registry;
    auto& entry = registry.add ("a");

    EXPECT_FALSE (registry.manager.isLoaded());
    EXPECT_EQ (entry.getText(), "");
    EXPECT_EQ (registry.manager.getSource().kind, TextSource::BuiltIn);

    registry.loadInline ("a\n\tA\n");

    EXPECT_TRUE (registry.manager.isLoaded());
    EXPECT_EQ (entry.getText(), "A");
    EXPECT_EQ (registry.manager.getSource().kind, TextSource::Inline);
}

// The first setSource reads the inline text, including the "-" line, which leaves a parse error.
// The second call changes the recorded source and debug mode, but neither it nor reload reads the
// texts again, so the text and the errors stay as they were.
TEST (TextManager, InlineAndBuiltInTextsAreReadOnlyOnce)
{
    test::TestRegistry registry;
    auto& entry = registry.add ("a");
    registry.loadInline ("a\n\tfirst\n-\n");
    const auto errors = registry.manager.getErrors();

    registry.manager.setSource ({ TextSource::Inline, "a\n\tsecond\n" }, true);
    registry.manager.reload();

    EXPECT_EQ (entry.getText(), "first");
    EXPECT_EQ (registry.manager.getErrors(), errors);
    EXPECT_TRUE (registry.manager.isDebugMode());
    EXPECT_EQ (registry.manager.getSource().pathOrText, "a\n\tsecond\n");
}

// Clearing the returned vector leaves the manager's own list of two entries untouched.
TEST (TextManager, GetEntriesIsACopyInRegistrationOrder)
{
    test::TestRegistry registry;
    auto* a = &registry.add ("a");
    auto* b = &registry.add ("b");

    auto entries = registry.manager.getEntries();
    EXPECT_EQ (entries, (std::vector<TextEntry*> { a, b }));

    entries.clear();
    EXPECT_EQ (registry.manager.getEntries().size(), 2u);
}

// resolveText works on IDs with no bound entry, and an unknown ID gives "".
TEST (TextManager, ResolveTextOfUnknownIdIsEmpty)
{
    test::TestRegistry registry;
    registry.loadInline ("a\n\tA{@b}\nb\n\tB\n");

    EXPECT_EQ (registry.manager.resolveText ("a"), "AB");
    EXPECT_EQ (registry.manager.resolveText ("zzz"), "");
}

struct BuiltInKindCase
{
    const char* name;
    // Held as an int so that values outside the named kinds can be passed.
    int kind;
    juce::String pathOrText;
};

class BuiltInSource : public ::testing::TestWithParam<BuiltInKindCase>
{
};

TEST_P (BuiltInSource, ReadsTheEmbeddedTextsWithoutMessage)
{
    FileRegistry r;
    r.registry.manager.setSource ({ GetParam().kind, GetParam().pathOrText }, false);

    EXPECT_TRUE (r.builtIn.isFound());
    EXPECT_TRUE (r.builtIn.getText().isNotEmpty());
    EXPECT_FALSE (r.registry.manager.getErrors().contains (fallbackMessage));
}

// An unknown kind (7 or -1) and a File source with an empty path all read the built-in texts,
// without the fallback message.
INSTANTIATE_TEST_SUITE_P (Kinds, BuiltInSource,
                          ::testing::Values (BuiltInKindCase { "BuiltIn", TextSource::BuiltIn, {} },
                                             BuiltInKindCase { "BuiltInIgnoresItsPath", TextSource::BuiltIn, "/ignored/path" },
                                             BuiltInKindCase { "UnknownKind", 7, "/ignored/path" },
                                             BuiltInKindCase { "NegativeKind", -1, {} },
                                             BuiltInKindCase { "FileWithEmptyPath", TextSource::File, {} }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A readable file replaces the built-in texts completely. Each reload reads it again, and the
// errors are replaced along with the texts. An empty file leaves "custom" not found.
TEST_F (TextsFileSource, EveryReloadReadsTheFileAgain)
{
    FileRegistry r;
    ASSERT_TRUE (file.replaceWithText ("custom\n\tone {n}\n-\n", false, false, "\n"));
    r.registry.manager.setSource ({ TextSource::File, file.getFullPathName() }, false);

    EXPECT_EQ (r.custom.getText(), "one {n}");
    EXPECT_EQ (r.registry.manager.getErrors(), juce::StringArray ("[line:3] PARSE ERROR: Expecting text ID"));
    EXPECT_FALSE (r.builtIn.isFound()); // a readable file replaces the built-in texts

    ASSERT_TRUE (file.replaceWithText ("custom\n\ttwo\n", false, false, "\n"));
    r.registry.manager.reload();

    EXPECT_EQ (r.custom.getText(), "two");
    EXPECT_TRUE (r.custom.getPlaceholders().empty());
    EXPECT_TRUE (r.registry.manager.getErrors().isEmpty());

    ASSERT_TRUE (file.replaceWithText ("", false, false, "\n"));
    r.registry.manager.reload();

    EXPECT_EQ (r.custom.getText(), "");
    EXPECT_FALSE (r.custom.isFound());
}

enum class BadFile
{
    Missing,
    Directory,
    TooLarge,
    Unreadable,
    RelativePath,
    Fifo,
    DeviceFile
};

// Indexed by enum value, so the order must follow BadFile.
std::string badFileName (BadFile kind)
{
    static const char* const names[] = { "Missing", "Directory", "TooLarge", "Unreadable", "RelativePath", "Fifo", "DeviceFile" };
    return names[(int) kind];
}

class UnreadableTextsFile : public ::testing::TestWithParam<BadFile>
{
};

TEST_P (UnreadableTextsFile, FallsBackToTheBuiltInTextsWithAMessage)
{
    // The temporary file is not created, so Missing uses its path as it stands.
    const juce::TemporaryFile temporary;
    const auto file = temporary.getFile();
    juce::String path = file.getFullPathName();

    switch (GetParam())
    {
        case BadFile::Missing: break;
        case BadFile::Directory: ASSERT_TRUE (file.createDirectory()); break;
        case BadFile::TooLarge:
        {
            juce::String big ("custom\n\t");
            // "custom\n\t" plus maxFileBytes characters makes the file 8 bytes over the limit.
            big << juce::String::repeatedString ("x", (int) TextSourceBytes::maxFileBytes);
            ASSERT_TRUE (file.replaceWithText (big, false, false, "\n"));
            break;
        }
        case BadFile::Unreadable:
            ASSERT_TRUE (file.replaceWithText ("custom\n\tC\n", false, false, "\n"));
            // Mode 0 removes all permissions. If the file can still be read (for example as a
            // superuser), the case is skipped instead of failing.
            ASSERT_EQ (::chmod (path.toRawUTF8(), 0), 0);
            if (file.loadFileAsString().isNotEmpty())
                GTEST_SKIP() << "running with permission to read any file";
            break;
        // A relative path is not accepted even if such a file might exist.
        case BadFile::RelativePath: path = "texts.txt"; break;
        case BadFile::Fifo: ASSERT_EQ (::mkfifo (path.toRawUTF8(), 0600), 0); break;
        case BadFile::DeviceFile: path = "/dev/zero"; break;
    }

    // Every case must end the same way: only the fallback message, built-in texts found, and the
    // file's "custom" entry absent.
    FileRegistry r;
    r.registry.manager.setSource ({ TextSource::File, path }, false);

    EXPECT_EQ (r.registry.manager.getErrors(), juce::StringArray (fallbackMessage));
    EXPECT_TRUE (r.builtIn.isFound());
    EXPECT_FALSE (r.custom.isFound());
}

INSTANTIATE_TEST_SUITE_P (Kinds, UnreadableTextsFile,
                          ::testing::Values (BadFile::Missing, BadFile::Directory, BadFile::TooLarge, BadFile::Unreadable,
                                             BadFile::RelativePath, BadFile::Fifo, BadFile::DeviceFile),
                          [] (const auto& testInfo) { return badFileName (testInfo.param); });

TEST_F (TextsFileSource, LargestAcceptedFileIsRead)
{
    juce::String content ("custom\n\t");
    // ASCII only, so characters equal bytes and the file is exactly maxFileBytes long.
    content << juce::String::repeatedString ("x", (int) TextSourceBytes::maxFileBytes - content.length());
    ASSERT_TRUE (file.replaceWithText (content, false, false, "\n"));
    ASSERT_EQ (file.getSize(), (juce::int64) TextSourceBytes::maxFileBytes);

    FileRegistry r;
    r.registry.manager.setSource ({ TextSource::File, file.getFullPathName() }, false);

    EXPECT_TRUE (r.registry.manager.getErrors().isEmpty());
    // Everything after the 8-byte "custom\n\t" prefix becomes the text.
    EXPECT_EQ (r.custom.getText().length(), (int) TextSourceBytes::maxFileBytes - 8);
}

// A texts file saved by an editor in another encoding: each stray byte shows
// as U+FFFD and the texts around it stay whole.
TEST_F (TextsFileSource, MalformedBytesInAFileReadAsReplacementCharacters)
{
    FileRegistry r;
    auto& other = r.registry.add ("other");
    const std::string bytes ("custom\n\tThe price is 5 \x80 per unit, \xc1\xbf ok\n"
                             "\t\xc3\xa4 \xe2\x82\xac cut \xe2\x82\r\n"
                             "other\n\tstill here\n");
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    r.registry.manager.setSource ({ TextSource::File, file.getFullPathName() }, false);

    const auto r3 = juce::String::fromUTF8 ("\xef\xbf\xbd");
    // Each byte that is not part of a valid UTF-8 sequence becomes one replacement character, so a
    // broken two-byte run gives two. The two text lines are joined with one space, and the
    // carriage return does not appear in the text.
    EXPECT_EQ (r.custom.getText(), "The price is 5 " + r3 + " per unit, " + r3 + r3 + " ok "
                                       + juce::String::fromUTF8 ("\xc3\xa4 \xe2\x82\xac cut ") + r3 + r3);
    EXPECT_EQ (other.getText(), "still here");
    EXPECT_TRUE (r.registry.manager.getErrors().isEmpty());
}

// A non-ASCII text, including a four-byte sequence, must not cut the inline source short, so "z"
// after it is still read.
TEST (TextManager, InlineSourceWithNonAsciiIsReadToItsEnd)
{
    test::TestRegistry registry;
    auto& a = registry.add ("a");
    auto& z = registry.add ("z");
    registry.loadInline (juce::String::fromUTF8 ("a\n\t\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5\nz\n\tlast\n"));

    EXPECT_EQ (a.getText(), juce::String::fromUTF8 ("\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5"));
    EXPECT_EQ (z.getText(), "last");
}

} // namespace
} // namespace lullspan::TextManagerTest
