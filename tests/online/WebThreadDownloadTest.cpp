/*
 * Tests WebThread::downloadFile and StreamCipher. A download sends a GET to a local server and
 * enciphers the body with the key from a registered StreamCryptFactory. It writes the result to
 * the target, creating any missing folders. Failures leave an existing target unchanged and leave
 * no extra files beside it. Each test gets its own temporary folder, which is deleted afterwards,
 * and calls downloadFile directly on the test thread.
 */
#include "core/services/ServiceProvider.h"
#include "online/StreamCipher.h"
#include "online/StreamCryptFactory.h"
#include "online/WebThread.h"
#include "online/support/LocalHttpServer.h"
#include "online/support/OnlineTestServices.h"

#include <gtest/gtest.h>

#include <functional>

namespace lullspan::WebThreadDownloadTest
{
namespace
{
using Server = test::LocalHttpServer;
using Status = WebThread::Status;

// The key returned by the default key function. Tests decipher the stored file with this same
// value.
constexpr juce::int64 testKey = 0x1234567890abcdefLL;

class DownloadThread : public WebThread
{
public:
    // work() does nothing because the tests only call downloadFile and never start the thread.
    explicit DownloadThread (const ServiceProvider& serviceProvider) : WebThread (serviceProvider, "TestDownload") {}
    void work() override {}
};

class WebThreadDownload : public ::testing::Test
{
protected:
    WebThreadDownload()
    {
        // A random suffix gives each test its own folder, so tests cannot see each other's files.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("lullspan-download-" + juce::String::toHexString (juce::Random().nextInt64()));
        folder.createDirectory();
    }

    ~WebThreadDownload() override { folder.deleteRecursively(); }

    // Registers the cipher factory with the given key function. Without this call, a download
    // fails with the unknown-error text.
    void addKey (std::function<juce::int64()> key = [] { return testKey; })
    {
        services.getProvider().addService (ServiceDomain::Shared, std::make_unique<StreamCryptFactory> (std::move (key)),
                                           "StreamCryptFactory");
    }

    WebThread::Result download (Server& server, const juce::File& target, int minimumSize = 0)
    {
        // Adds name=pack to the address, so the tests can check that parameters go into the query
        // of the GET.
        return thread.downloadFile (juce::URL (server.getAddress ("/file")).withParameter ("name", "pack"),
                                    target.getFullPathName(), minimumSize);
    }

    test::OnlineTestServices services;
    DownloadThread thread { services.getProvider() };
    juce::File folder;
};

TEST_F (WebThreadDownload, StoresTheEncipheredBodyAtTheTarget)
{
    addKey();
    const juce::String content ("the downloaded content");
    Server server ([&] (const Server::Request&, int) { return Server::text (content); });
    // Neither "new" nor "sub" exists yet, so the download must create both folders.
    const auto target = folder.getChildFile ("new/sub/file.bin");

    const auto result = download (server, target);
    EXPECT_EQ (result.status, Status::Ok);
    EXPECT_TRUE (result.message.isEmpty());

    // A GET with the parameters in the address.
    ASSERT_EQ (server.getRequestCount(), 1);
    EXPECT_EQ (server.getRequests()[0].method, juce::String ("GET"));
    EXPECT_EQ (server.getRequests()[0].path, juce::String ("/file?name=pack"));

    juce::MemoryBlock stored;
    ASSERT_TRUE (target.loadFileAsData (stored));
    // The first stored byte gives the header length, itself included, and the rest is exactly as
    // long as the content: stored[0] + content bytes in total.
    EXPECT_EQ (stored.getSize(), 1 + (size_t) stored[0] - 1 + content.getNumBytesAsUTF8());
    EXPECT_EQ (stored.toString().indexOf (content), -1);

    const auto deciphered = StreamCipher::decipher (testKey, stored.getData(), stored.getSize());
    ASSERT_TRUE (deciphered.has_value());
    EXPECT_EQ (deciphered->toString(), content);
    // The wrong key gives no result at all rather than garbage, so the header must hold a check
    // tied to the key.
    EXPECT_FALSE (StreamCipher::decipher (testKey + 1, stored.getData(), stored.getSize()).has_value());

    // Nothing but the target is left in its folder.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (WebThreadDownload, FailuresLeaveAnExistingTargetUntouched)
{
    struct Case
    {
        const char* name;
        std::function<Server::Response()> answer;
        int minimumSize;
        const char* textId;
    };

    // 404 has its own message. Other non-success statuses, including a redirect that is not
    // followed, give the unknown-error text. A body cut short gives the no-connection text. A body
    // smaller than minimumSize gives the unknown-error text.
    const Case cases[] = {
        { "not found", [] { return Server::text ("missing", 404); }, 0, "errorInternet404" },
        { "server error page", [] { return Server::text ("an error page", 500); }, 0, "errorInternetUnknownError" },
        { "redirect page", [] { return Server::text ("moved", 302); }, 0, "errorInternetUnknownError" },
        { "cut short",
          []
          {
              auto response = Server::text ("0123456789abcdef");
              response.mode = Server::Response::Mode::truncated;
              return response;
          },
          0, "errorInternetNoConnection" },
        { "too small", [] { return Server::text ("tiny"); }, 100, "errorInternetUnknownError" },
    };

    addKey();
    const auto target = folder.getChildFile ("existing.bin");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (target.replaceWithText ("old content"));
        Server server ([&c] (const Server::Request&, int) { return c.answer(); });

        // The target is rewritten before each case, so every case starts from the same old
        // content.
        const auto result = download (server, target, c.minimumSize);
        EXPECT_EQ (result.status, Status::Error);
        EXPECT_EQ (result.message, test::OnlineTestServices::text (c.textId));
        EXPECT_EQ (target.loadFileAsString(), juce::String ("old content"));
        // The folder holds only the target, so no partial or temporary file is left behind.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }
}

TEST_F (WebThreadDownload, EmptyBodyIsStoredWhenNoMinimumIsAsked)
{
    addKey();
    Server server ([] (const Server::Request&, int) { return Server::text (""); });
    const auto target = folder.getChildFile ("empty.bin");

    // With a minimum of 0, an empty body is a success, and the file holds only the header.
    EXPECT_EQ (download (server, target).status, Status::Ok);

    juce::MemoryBlock stored;
    ASSERT_TRUE (target.loadFileAsData (stored));
    const auto deciphered = StreamCipher::decipher (testKey, stored.getData(), stored.getSize());
    ASSERT_TRUE (deciphered.has_value());
    EXPECT_EQ (deciphered->getSize(), 0u);
}

TEST_F (WebThreadDownload, NoConnectionAndNoKeyServiceAreErrors)
{
    const auto target = folder.getChildFile ("x.bin");
    {
        // No cipher factory is registered yet, so this download fails with the unknown-error text.
        Server server ([] (const Server::Request&, int) { return Server::text ("content"); });
        const auto result = download (server, target);
        EXPECT_EQ (result.status, Status::Error);
        EXPECT_EQ (result.message, test::OnlineTestServices::text ("errorInternetUnknownError"));
    }

    addKey();
    // Binds an ephemeral port and closes it at once, giving a port where nothing is listening.
    juce::StreamingSocket closed;
    closed.createListener (0, "127.0.0.1");
    const auto port = closed.getBoundPort();
    closed.close();

    const auto result = thread.downloadFile (juce::URL ("http://127.0.0.1:" + juce::String (port) + "/file"),
                                             target.getFullPathName(), 0);
    EXPECT_EQ (result.status, Status::Error);
    EXPECT_EQ (result.message, test::OnlineTestServices::text ("errorInternetNoConnection"));
    // A failed connection does not create the target file.
    EXPECT_FALSE (target.exists());
}

TEST_F (WebThreadDownload, UncreatableFolderOrFileIsReported)
{
    addKey();
    Server server ([] (const Server::Request&, int) { return Server::text ("content"); });

    // A file stands where the folder should be.
    const auto blocker = folder.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    const auto result = download (server, blocker.getChildFile ("sub/file.bin"));
    EXPECT_EQ (result.status, Status::Error);
    // The message names the first folder that could not be created, here "sub" under the blocking
    // file.
    EXPECT_EQ (result.message, "Cannot create " + blocker.getChildFile ("sub").getFullPathName());

    // The target is a folder: it cannot be replaced by a file.
    const auto folderTarget = folder.getChildFile ("target-folder");
    ASSERT_TRUE (folderTarget.getChildFile ("inside").create().wasOk());
    const auto second = download (server, folderTarget);
    EXPECT_EQ (second.status, Status::Error);
    // The folder target and its contents survive the failed write.
    EXPECT_EQ (second.message, "Cannot write " + folderTarget.getFullPathName());
    EXPECT_TRUE (folderTarget.getChildFile ("inside").existsAsFile());
}

TEST_F (WebThreadDownload, AnEmptyKeyFunctionThrows)
{
    addKey (nullptr);
    Server server ([] (const Server::Request&, int) { return Server::text ("content"); });
    // An empty key function is called without a check, so std::bad_function_call propagates out of
    // downloadFile.
    EXPECT_THROW (download (server, folder.getChildFile ("k.bin")), std::bad_function_call);
}

TEST (StreamCipher, RoundTripsAndRejectsDamage)
{
    const juce::String content ("some bytes to hide");
    // Any 64-bit key value works, including a negative one.
    auto stored = StreamCipher::encipher (-42, content.toRawUTF8(), content.getNumBytesAsUTF8());

    const auto plain = StreamCipher::decipher (-42, stored.getData(), stored.getSize());
    ASSERT_TRUE (plain.has_value());
    EXPECT_EQ (plain->toString(), content);

    // Same key and content, same stored bytes.
    EXPECT_EQ (StreamCipher::encipher (-42, content.toRawUTF8(), content.getNumBytesAsUTF8()), stored);

    // A cut-off file no longer matches its header.
    EXPECT_FALSE (StreamCipher::decipher (-42, stored.getData(), stored.getSize() - 1).has_value());
    // A single byte is too short to hold even the header.
    EXPECT_FALSE (StreamCipher::decipher (-42, stored.getData(), 1).has_value());
    // Flips the low bit of the second byte. That must also make deciphering fail.
    stored[1] = (char) (stored[1] ^ 1);
    EXPECT_FALSE (StreamCipher::decipher (-42, stored.getData(), stored.getSize()).has_value());
}
} // namespace
} // namespace lullspan::WebThreadDownloadTest
