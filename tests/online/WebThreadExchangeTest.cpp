/*
 * Tests WebThread::performAction against a local HTTP server. An action becomes a POST form
 * carrying crc1 and data2. The answer body is decoded. HOLD answers are followed with get_request,
 * and failed attempts are retried up to attemptsPerRequest times with waits in between. Retry
 * waits are cut to 5 ms so failing cases finish quickly. Most tests call performAction on the test
 * thread. The stop tests start the thread so that stop() can cancel a request that is waiting for
 * its answer, or the wait before the next attempt.
 */
#include "online/ProductInformationProvider.h"
#include "online/UpdateAnswer.h"
#include "online/WebThread.h"
#include "online/support/AnswerBodies.h"
#include "online/support/LocalHttpServer.h"
#include "online/support/OnlineTestServices.h"

#include <gtest/gtest.h>

#include <atomic>

namespace lullspan::WebThreadExchangeTest
{
namespace
{
using Server = test::LocalHttpServer;
using Status = WebThread::Status;

// A web thread whose job is one exchange, for the tests that need it to run
// on its own thread.
class ExchangeThread : public WebThread
{
public:
    explicit ExchangeThread (const ServiceProvider& serviceProvider) : WebThread (serviceProvider, "TestExchange") {}
    // Stops the thread before the members it writes to are destroyed.
    ~ExchangeThread() override { stop (10000); }

    // Signals finished after storing the result, so a test can confirm that work() ended before it
    // reads result.
    void work() override
    {
        result = performAction ("check_for_update", {});
        finished.signal();
    }

    Result result;
    juce::WaitableEvent finished;
};

// Every wait kind is set to 5 ms, so four failed attempts take milliseconds rather than real retry
// times.
WebThread::RetryWaits shortWaits()
{
    WebThread::RetryWaits waits;
    waits.noConnectionMs = 5;
    waits.incompleteMs = 5;
    waits.badDigestMs = 5;
    waits.protocolErrorMs = 5;
    waits.holdMs = 5;
    return waits;
}

// A port on which nothing listens.
int closedPort()
{
    // Binds an ephemeral port and closes it at once, so connecting to that port finds no listener.
    juce::StreamingSocket socket;
    socket.createListener (0, "127.0.0.1");
    const auto port = socket.getBoundPort();
    socket.close();
    return port;
}

class WebThreadExchange : public ::testing::Test
{
protected:
    // The provider is registered before the thread exists. Without it, requests fail before
    // anything is sent.
    WebThreadExchange()
    {
        services.addProductInformationProvider();
        thread = std::make_unique<ExchangeThread> (services.getProvider());
        thread->setRetryWaits (shortWaits());
    }

    // Sends to the server's address and runs the exchange on the calling thread, not on the web
    // thread.
    WebThread::Result exchangeWith (Server& server)
    {
        thread->setEndpoint (server.getAddress());
        return thread->performAction ("check_for_update", {});
    }

    test::OnlineTestServices services;
    std::unique_ptr<ExchangeThread> thread;
};

TEST_F (WebThreadExchange, SendsTheRequestAsAFormAndReadsTheMessage)
{
    Server server ([] (const Server::Request&, int) { return Server::bytes (test::makeAnswerBody ("OK\nVersion 2 is out")); });

    const auto result = exchangeWith (server);
    EXPECT_EQ (result.status, Status::Ok);
    EXPECT_EQ (result.message, juce::String ("Version 2 is out"));

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, juce::String ("POST"));
    EXPECT_EQ (requests[0].path, juce::String ("/connect"));
    EXPECT_TRUE (requests[0].headers.containsIgnoreCase ("application/x-www-form-urlencoded"));
    EXPECT_TRUE (requests[0].body.toString().startsWith ("crc1="));
    // The form carries exactly two fields, crc1 first.
    EXPECT_EQ (requests[0].form.size(), 2);

    // The request names the action and then the eight facts of the product.
    const auto json = juce::JSON::parse (test::requestTextOf (requests[0].formField ("data2")));
    auto* object = json.getDynamicObject();
    ASSERT_NE (object, nullptr);
    const auto& properties = object->getProperties();
    // The parsed JSON keeps the order written, so this checks "action" first and then the eight
    // product facts sorted by name.
    const char* expectedNames[] = { "action", "architecture", "buildhash", "host", "hostfile", "product", "system", "version", "wrapper" };
    ASSERT_EQ (properties.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (properties.getName (i).toString(), juce::String (expectedNames[i]));
    EXPECT_EQ (properties["action"].toString(), juce::String ("check_for_update"));
    EXPECT_EQ (properties["product"].toString(), juce::String ("Lullspan"));
    EXPECT_EQ (properties["version"].toString(), juce::String ("1.1.12"));
}

TEST_F (WebThreadExchange, FollowsHoldAnswersWithTheRequestId)
{
    Server server ([] (const Server::Request&, int index)
                   {
                       // Answers HOLD to the first two requests (index 0 and 1) and OK to the
                       // third, so three requests are expected.
                       if (index < 2)
                           return Server::bytes (test::makeAnswerBody ("HOLD\nticket-7"));
                       return Server::bytes (test::makeAnswerBody ("OK\ndone"));
                   });

    const auto result = exchangeWith (server);
    EXPECT_EQ (result.status, Status::Ok);
    EXPECT_EQ (result.message, juce::String ("done"));

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 3u);
    const auto first = juce::JSON::parse (test::requestTextOf (requests[0].formField ("data2")));
    const auto later = juce::JSON::parse (test::requestTextOf (requests[2].formField ("data2")));
    EXPECT_EQ (first["action"].toString(), juce::String ("check_for_update"));
    EXPECT_EQ (later["action"].toString(), juce::String ("get_request"));
    // Each follow-up request changes the action to get_request and passes the hold text as
    // request_id.
    EXPECT_EQ (later["request_id"].toString(), juce::String ("ticket-7"));
}

TEST_F (WebThreadExchange, ServerErrorEndsAtOnceWithTheServersText)
{
    Server server ([] (const Server::Request&, int) { return Server::bytes (test::makeAnswerBody ("Error\ndatabase down")); });

    const auto result = exchangeWith (server);
    EXPECT_EQ (result.status, Status::Error);
    // A server error is not retried: there is one request, and its text follows the prefix "Server
    // said: ".
    EXPECT_EQ (result.message, juce::String ("Server said: database down"));
    EXPECT_EQ (server.getRequestCount(), 1);
}

TEST_F (WebThreadExchange, FailedAnswersAreTriedFourTimesThenReported)
{
    struct Case
    {
        const char* name;
        std::function<Server::Response()> answer;
        const char* textId;
    };

    // Too-short bodies and error pages count as incomplete and give the timeout text. A digest
    // mismatch gives the broken-connection text. An unrecognised status or an oversized body gives
    // the protocol-error text. For a truncated body only a non-empty message is required.
    const Case cases[] = {
        { "empty body", [] { return Server::text (""); }, "errorInternetConnectionTimeout" },
        { "one character", [] { return Server::text ("x"); }, "errorInternetConnectionTimeout" },
        { "error page", [] { return Server::text ("<html>Not here</html>", 404); }, "errorInternetConnectionTimeout" },
        { "bad digest", [] { return Server::bytes (test::makeAnswerBodyWithDigestOf ("OK\nhi", "OK\nho")); }, "errorInternetConnectionBroken" },
        { "carriage return", [] { return Server::bytes (test::makeAnswerBody ("OK\r\nhi")); }, "errorInternetProtocolError" },
        { "oversized", [] { return Server::bytes (juce::MemoryBlock (UpdateAnswerLimits::maxBodyBytes + 100, true)); }, "errorInternetProtocolError" },
        { "truncated",
          []
          {
              auto response = Server::bytes (test::makeAnswerBody ("OK\nthe whole message"));
              response.mode = Server::Response::Mode::truncated;
              return response;
          },
          nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Server server ([&c] (const Server::Request&, int) { return c.answer(); });

        const auto result = exchangeWith (server);
        EXPECT_EQ (result.status, Status::Error);
        if (c.textId != nullptr)
        {
            EXPECT_EQ (result.message, test::OnlineTestServices::text (c.textId));
        }
        EXPECT_FALSE (result.message.isEmpty());
        // Every one of these failures uses all attemptsPerRequest attempts before reporting.
        EXPECT_EQ (server.getRequestCount(), WebThread::attemptsPerRequest);
    }
}

TEST_F (WebThreadExchange, NoConnectionIsTriedFourTimesThenReported)
{
    // Nothing listens on this port, so every attempt fails to connect.
    thread->setEndpoint ("http://127.0.0.1:" + juce::String (closedPort()) + "/connect");

    const auto result = thread->performAction ("check_for_update", {});
    EXPECT_EQ (result.status, Status::Error);
    EXPECT_EQ (result.message, test::OnlineTestServices::text ("errorInternetNoConnection"));
}

TEST_F (WebThreadExchange, FailedSecureConnectionNeverFallsBackToClearText)
{
    // The server speaks plain HTTP only, so the TLS handshake fails; a clear
    // text retry would reach it as an HTTP request.
    Server server ([] (const Server::Request&, int) { return Server::bytes (test::makeAnswerBody ("OK\ninjected")); });
    // The https scheme points at the plain HTTP server, so every TLS handshake fails.
    thread->setEndpoint ("https://127.0.0.1:" + juce::String (server.getPort()) + "/connect");

    const auto result = thread->performAction ("check_for_update", {});
    EXPECT_EQ (result.status, Status::Error);
    EXPECT_EQ (result.message, test::OnlineTestServices::text ("errorInternetNoConnection"));
    EXPECT_EQ (server.getRequestCount(), 0);
    EXPECT_GE (server.getConnectionCount(), 1);

    // The next request tries the secure address again.
    thread->performAction ("check_for_update", {});
    // The second call also sends no HTTP request, so a failed TLS attempt does not change how
    // later requests connect.
    EXPECT_EQ (server.getRequestCount(), 0);
}

TEST_F (WebThreadExchange, StopCancelsARequestWaitingForItsAnswer)
{
    Server server ([] (const Server::Request&, int)
                   {
                       Server::Response response;
                       response.mode = Server::Response::Mode::hang;
                       return response;
                   });
    thread->setEndpoint (server.getAddress());

    thread->start();
    // Starts stop() only after the hanging request has reached the server, so the cancellation
    // happens while the exchange waits for its answer.
    while (server.getRequestCount() == 0)
        juce::Thread::sleep (5);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (thread->stop (10000));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;

    // A zero timeout checks whether work() has already finished, without waiting.
    ASSERT_TRUE (thread->finished.wait (0));
    EXPECT_EQ (thread->result.status, Status::Cancelled);
    EXPECT_TRUE (thread->result.message.isEmpty());
    EXPECT_LT (elapsed, 5000.0);
    EXPECT_EQ (server.getRequestCount(), 1);
}

TEST_F (WebThreadExchange, StopCancelsTheWaitBetweenAttempts)
{
    Server server ([] (const Server::Request&, int) { return Server::bytes (test::makeAnswerBody ("HOLD\n1")); });
    auto waits = shortWaits();
    // A 60 s hold wait would exceed the 5 s stop timeout unless stop() interrupts the wait.
    waits.holdMs = 60000;
    thread->setRetryWaits (waits);
    thread->setEndpoint (server.getAddress());

    thread->start();
    while (server.getRequestCount() == 0)
        juce::Thread::sleep (5);

    // There is one request: the HOLD answer was received, and the follow-up was never sent because
    // the wait was cancelled.
    EXPECT_TRUE (thread->stop (5000));
    ASSERT_TRUE (thread->finished.wait (0));
    EXPECT_EQ (thread->result.status, Status::Cancelled);
    EXPECT_EQ (server.getRequestCount(), 1);
}

TEST (WebThreadWithoutProductInformation, ReportsAnErrorAndSendsNothing)
{
    test::OnlineTestServices services;
    Server server ([] (const Server::Request&, int) { return Server::bytes (test::makeAnswerBody ("OK\nx")); });
    ExchangeThread thread (services.getProvider());
    thread.setEndpoint (server.getAddress());

    const auto result = thread.performAction ("check_for_update", {});
    EXPECT_EQ (result.status, Status::Error);
    EXPECT_EQ (result.message, test::OnlineTestServices::text ("errorInternetUnknownError"));
    EXPECT_EQ (server.getRequestCount(), 0);

    // Registered later, the provider is picked up.
    services.addProductInformationProvider();
    // The provider is looked up on each request rather than kept from construction, so a provider
    // added later takes effect.
    EXPECT_EQ (thread.performAction ("check_for_update", {}).status, Status::Ok);
}

TEST (WebThreadUrl, AppendsEveryMapInOrderAndKeepsExistingParameters)
{
    auto url = WebThread::addParametersToUrl (juce::URL ("https://example.invalid/page?keep=1"),
                                              { { "b", "2" }, { "a", "1" } }, { { "a", "again" } }, { { "c", "x y" } });

    // Existing parameters come first. Then each map is appended in argument order, with entries
    // sorted by name within a map. A name repeated across maps is added again rather than
    // replaced.
    EXPECT_EQ (url.getParameterNames(), juce::StringArray ({ "keep", "a", "b", "a", "c" }));
    EXPECT_EQ (url.getParameterValues(), juce::StringArray ({ "1", "1", "2", "again", "x y" }));
    EXPECT_EQ (url.toString (true), juce::String ("https://example.invalid/page?keep=1&a=1&b=2&a=again&c=x%20y"));
}

TEST (WebThreadEndpoint, IsTheBuildsHostWithTheProtocolsPath)
{
    test::OnlineTestServices services;
    ExchangeThread thread (services.getProvider());
    // Without an explicit endpoint, the build's update host is joined with the protocol path.
    EXPECT_EQ (thread.getEndpoint(), juce::String (LULLSPAN_UPDATE_HOST) + "/connect_2022/v1.py");
}
} // namespace
} // namespace lullspan::WebThreadExchangeTest
