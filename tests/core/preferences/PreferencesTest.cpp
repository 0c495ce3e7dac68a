/*
 * Tests preference storage. PreferenceStore places a file under $XDG_CONFIG_HOME, and the static
 * Preferences::readString and writeString reach it by application id and key. Each test runs
 * inside a ScopedConfigFolder that points that variable at a private temporary folder. Cases cover
 * exact round trips, case and version separation of keys, refusal of an empty key, and picking up
 * a file replaced by another writer. Others cover writers in several threads, two stores of one
 * file and a forked process, recovery from corrupt or malformed contents, and failure when the
 * folder cannot be made.
 */
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/PreferenceStore.h"
#include "core/preferences/Preferences.h"
#include "core/preferences/ScopedConfigFolder.h"
#include "core/services/ServiceProvider.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lullspan::PreferencesTestCases
{
namespace
{
// Most tests store under this id. ServiceHoldsTheProductDescription shows it equals the product
// description's application id.
const juce::String appId ("de.brackwater.lullspan");

class PreferencesTest : public ::testing::Test
{
protected:
    // Created before and destroyed after each test body, so every test starts from an empty
    // configuration folder.
    test::ScopedConfigFolder config;
};

TEST_F (PreferencesTest, StoresUnderTheBundleIdentifierInTheConfigFolder)
{
    const auto file = PreferenceStore::getFileFor (appId);
    EXPECT_TRUE (file.isAChildOf (config.getFolder()));
    EXPECT_TRUE (file.getFullPathName().contains (appId));

    // A relative $XDG_CONFIG_HOME is ignored.
    ::setenv ("XDG_CONFIG_HOME", "relative/folder", 1);
    // A relative value falls back to ~/.config. The next line points the variable back at the
    // temporary folder so later steps stay out of the real home folder.
    EXPECT_EQ (PreferenceStore::getConfigFolder(), juce::File ("~/.config"));
    ::setenv ("XDG_CONFIG_HOME", config.getFolder().getFullPathName().toRawUTF8(), 1);

    // An id cannot leave the configuration folder.
    EXPECT_TRUE (PreferenceStore::getFileFor ("../../etc").isAChildOf (config.getFolder()));
    // An empty id and an id climbing out with .. still map to a file inside the folder.
    EXPECT_TRUE (PreferenceStore::getFileFor ("").isAChildOf (config.getFolder()));
}

TEST_F (PreferencesTest, ReadsBackWhatWasWrittenExactly)
{
    // A key never written reads as empty text, the same result a stored empty value gives below.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String());

    // Values include empty text, markup, CR and LF line breaks with a tab, and multi-byte UTF-8.
    // Each must come back unchanged.
    const juce::String values[] = {
        "125",
        "",
        "<b>New version</b> available",
        "line one\nline two\r\n\ttabbed",
        juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f""e \xf0\x9f\x8e\xb5")),
    };

    for (const auto& value : values)
    {
        SCOPED_TRACE (value);
        // ASSERT ends the test at a failed write, because reading back would then prove nothing.
        ASSERT_TRUE (Preferences::writeString (appId, PreferenceKeys::lastUpdateCheckMessage, value));
        EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::lastUpdateCheckMessage), value);
    }

    // The writes must have reached a file on disk, not only memory.
    EXPECT_TRUE (PreferenceStore::getFileFor (appId).existsAsFile());
}

TEST_F (PreferencesTest, KeysAreCaseSensitiveAndVersionsAreSeparate)
{
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKeys::lastUpdateCheck, "100"));
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKey ("LastUpdateCheck1.2.0"), "200"));
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKey ("scaling"), "75"));

    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::lastUpdateCheck), juce::String ("100"));
    // Reading the name without the suffix finds nothing, so the versioned key is stored under its
    // full text.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKey ("LastUpdateCheck")), juce::String());
    // The lower-case write left the capitalised Scaling key unset.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String());

    // Another application id is another store.
    EXPECT_EQ (Preferences::readString ("de.brackwater.other", PreferenceKeys::lastUpdateCheck), juce::String());
}

TEST_F (PreferencesTest, EmptyKeyIsRefused)
{
    // An empty key makes writeString return false.
    EXPECT_FALSE (Preferences::writeString (appId, PreferenceKey (""), "x"));
}

TEST_F (PreferencesTest, ServiceHoldsTheProductDescription)
{
    const ServiceProvider provider;
    const auto info = createProductInfo();
    Preferences preferences (provider, info);

    // Equal addresses show the service keeps a reference to info, so info must outlive
    // preferences.
    EXPECT_EQ (&preferences.getProductInfo(), &info);
    EXPECT_EQ (preferences.getApplicationId(), juce::String ("de.brackwater.lullspan"));
}

TEST_F (PreferencesTest, SeesAChangeMadeByAnotherWriterOfTheFile)
{
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKeys::scaling, "100"));
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String ("100"));

    // Another program replaces the file with a copy of its own.
    const auto file = PreferenceStore::getFileFor (appId);
    {
        juce::PropertiesFile::Options options;
        // The second writer uses the binary layout the store reads, the same layout the
        // malformed-bytes test builds by hand.
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        // A negative delay turns off automatic saving, so only the explicit save below writes the
        // file.
        options.millisecondsBeforeSaving = -1;
        juce::PropertiesFile other (file, options);
        other.getAllProperties().set ("Scaling", "150");
        ASSERT_TRUE (other.save());
    }

    // The read must reload the replaced file instead of returning the 100 already in memory.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String ("150"));
}

TEST_F (PreferencesTest, ConcurrentWritersInOneProcessKeepEveryKey)
{
    constexpr int threads = 4;
    // Four threads of 25 keys give 100 distinct keys. For example, thread 2 writes T2K7 with value
    // 2007.
    constexpr int keysPerThread = 25;
    std::vector<std::thread> writers;

    for (int t = 0; t < threads; ++t)
        writers.emplace_back ([t]
                              {
                                  for (int i = 0; i < keysPerThread; ++i)
                                      Preferences::writeString (appId, PreferenceKey ("T" + juce::String (t) + "K" + juce::String (i)),
                                                                juce::String (t * 1000 + i));
                              });

    // Joining first guarantees every write has returned before any read.
    for (auto& w : writers)
        w.join();

    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < keysPerThread; ++i)
            EXPECT_EQ (Preferences::readString (appId, PreferenceKey ("T" + juce::String (t) + "K" + juce::String (i))),
                       juce::String (t * 1000 + i));
}

// Two plug-in instances whose code was loaded twice into one host hold two
// stores of one file. Each round starts both writers at once on a file whose
// folders do not exist yet, where the first writes of both meet; every write
// must succeed and every key must be kept.
TEST_F (PreferencesTest, TwoStoresOfOneFileInOneProcessLoseNoKeys)
{
    constexpr int rounds = 60;
    constexpr int keys = 4;

    for (int round = 0; round < rounds; ++round)
    {
        // Each round gets its own nested path, so the folders never exist when both writers start.
        const auto file = config.getFolder().getChildFile ("round" + juce::String (round))
                              .getChildFile ("a/b/c/preferences.settings");
        PreferenceStore first (file), second (file);
        // Start barrier: each thread decrements it, then spins until both have arrived, so the
        // first writes of both stores begin together.
        std::atomic<int> waiting { 2 };
        std::atomic<int> failedWrites { 0 };

        const auto writeAll = [&] (PreferenceStore& store, const juce::String& prefix)
        {
            waiting.fetch_sub (1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            for (int i = 0; i < keys; ++i)
                if (! store.write (prefix + juce::String (i), juce::String (i)))
                    failedWrites.fetch_add (1);
        };

        std::thread other ([&] { writeAll (second, "Second"); });
        // The main thread acts as the first writer, so one extra thread is enough.
        writeAll (first, "First");
        other.join();

        ASSERT_EQ (failedWrites.load(), 0) << "round " << round;

        // Each store must read all eight keys, four of which only the other store wrote.
        for (auto* store : { &first, &second })
            for (int i = 0; i < keys; ++i)
            {
                ASSERT_EQ (store->read ("First" + juce::String (i)), juce::String (i)) << "round " << round;
                ASSERT_EQ (store->read ("Second" + juce::String (i)), juce::String (i)) << "round " << round;
            }
    }
}

TEST_F (PreferencesTest, AnotherProcessWritingTheSameFileLosesNoKeys)
{
    // Each process writes 40 keys of its own prefix.
    constexpr int keys = 40;

    // Load the store in this process first, so the child starts from a copy
    // that goes stale while both write.
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKey ("Start"), "1"));

    const pid_t child = ::fork();
    ASSERT_GE (child, 0);

    // The child reports through its exit code because its gtest checks would not reach the parent.
    // _exit skips atexit handlers and static destructors.
    if (child == 0)
    {
        bool ok = true;
        for (int i = 0; i < keys; ++i)
            ok = Preferences::writeString (appId, PreferenceKey ("Child" + juce::String (i)), juce::String (i)) && ok;
        ::_exit (ok ? 0 : 1);
    }

    bool ok = true;
    for (int i = 0; i < keys; ++i)
        ok = Preferences::writeString (appId, PreferenceKey ("Parent" + juce::String (i)), juce::String (i)) && ok;
    EXPECT_TRUE (ok);

    int status = 0;
    // Waiting first makes sure the child's writes are finished. WIFEXITED rules out a crash before
    // the exit status is read.
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0);

    // Start was written before the fork and must survive both processes rewriting the file.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKey ("Start")), juce::String ("1"));
    for (int i = 0; i < keys; ++i)
    {
        EXPECT_EQ (Preferences::readString (appId, PreferenceKey ("Child" + juce::String (i))), juce::String (i));
        EXPECT_EQ (Preferences::readString (appId, PreferenceKey ("Parent" + juce::String (i))), juce::String (i));
    }
}

TEST_F (PreferencesTest, CorruptFileIsReplacedOnTheNextWrite)
{
    const auto file = PreferenceStore::getFileFor (appId);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // Plain text, not the store's layout, to stand for a damaged file.
    ASSERT_TRUE (file.replaceWithText ("not a preferences file \x01\x02"));

    // The damaged file reads like an empty store, and the next write succeeds by replacing it.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String());
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKeys::scaling, "200"));
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String ("200"));
}

// A file in the store's layout whose texts hold bytes that are not UTF-8 (an
// older build or another program wrote them): each such byte reads as U+FFFD,
// nothing after it is lost, and a later write keeps the repaired texts.
TEST_F (PreferencesTest, MalformedBytesReadAsReplacementCharactersAndSurviveAWrite)
{
    const std::pair<std::string, std::string> entries[] = {
        { "Price", "The price is 5 \x80 per unit" },
        { "Overlong", "ab\xc1\xbf" "cd" },
        { "Truncated", "euro \xe2\x82" },
        { "Multibyte", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x8e\xb5" },
        { "Key\xff" "Name", "value" },
    };
    juce::MemoryOutputStream bytes;
    // Builds the layout by hand: a magic int, the entry count, then each key and value as
    // NUL-terminated bytes. The +1 below copies each terminator.
    bytes.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
    bytes.writeInt ((int) std::size (entries));
    for (const auto& [key, value] : entries)
    {
        bytes.write (key.data(), key.size() + 1);
        bytes.write (value.data(), value.size() + 1);
    }
    const auto file = PreferenceStore::getFileFor (appId);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getDataSize()));

    // r is the replacement character that the comment above the test names.
    const auto r = juce::String::fromUTF8 ("\xef\xbf\xbd");
    // Per this table, the two bad bytes in Overlong give two replacement characters and the
    // cut-short sequence in Truncated gives two. Multibyte is unchanged, and a bad byte in a key
    // is replaced just like one in a value.
    const std::pair<juce::String, juce::String> expected[] = {
        { "Price", "The price is 5 " + r + " per unit" },
        { "Overlong", "ab" + r + r + "cd" },
        { "Truncated", "euro " + r + r },
        { "Multibyte", juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x8e\xb5") },
        { "Key" + r + "Name", "value" },
    };
    const auto expectAll = [&expected]
    {
        for (const auto& [key, value] : expected)
            EXPECT_EQ (Preferences::readString (appId, PreferenceKey (key)), value) << key;
    };
    expectAll();

    // This write rewrites the whole file, so the check after it shows the repaired texts survived
    // a save.
    ASSERT_TRUE (Preferences::writeString (appId, PreferenceKeys::scaling, "150"));
    expectAll();

    // A second store reads the file as written, not from the first's memory.
    PreferenceStore fresh (file);
    // Every repaired text and the new Scaling value must come from the file alone.
    for (const auto& [key, value] : expected)
        EXPECT_EQ (fresh.read (key), value) << key;
    EXPECT_EQ (fresh.read ("Scaling"), juce::String ("150"));
}

TEST_F (PreferencesTest, UnwritableFolderReportsFailureAndKeepsNothingStale)
{
    // The store's folder is taken by a plain file, so nothing can be written.
    const auto file = PreferenceStore::getFileFor (appId);
    // A plain file now sits where the store's folder must be created.
    ASSERT_TRUE (file.getParentDirectory().replaceWithText ("in the way"));

    EXPECT_FALSE (Preferences::writeString (appId, PreferenceKeys::scaling, "200"));
    // After the failed write, the value must not be readable from memory either.
    EXPECT_EQ (Preferences::readString (appId, PreferenceKeys::scaling), juce::String());
}
} // namespace
} // namespace lullspan::PreferencesTestCases
