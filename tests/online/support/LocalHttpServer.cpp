#include "online/support/LocalHttpServer.h"

#include <cerrno>
#include <sys/socket.h>

namespace lullspan::test
{
namespace
{
// Waits for data in small steps so that the server can be stopped.
bool waitReadable (juce::StreamingSocket& socket, const juce::Thread& thread, int totalMs)
{
    // A totalMs of 5000 gives at most 250 waits of 20 ms each.
    for (int waited = 0; waited < totalMs && ! thread.threadShouldExit(); waited += 20)
    {
        const auto ready = socket.waitUntilReady (true, 20);
        // A timeout of 0 keeps waiting. Ready data gives true, and a socket error (-1) gives
        // false.
        if (ready != 0)
            return ready > 0;
    }
    return false;
}

bool sendAll (juce::StreamingSocket& socket, const void* data, int size)
{
    const auto* bytes = static_cast<const char*> (data);
    // Counts failed writes in a row, and any progress resets it. Giving up after 250 stalls of
    // about 20 ms means roughly 5 s without progress.
    int stalls = 0;
    while (size > 0)
    {
        const auto sent = socket.write (bytes, size);
        if (sent > 0)
        {
            bytes += sent;
            size -= sent;
            stalls = 0;
            continue;
        }

        // The accepted socket may not block: wait until it takes more.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++stalls < 250)
        {
            socket.waitUntilReady (false, 20);
            continue;
        }
        return false;
    }
    return true;
}
} // namespace

LocalHttpServer::LocalHttpServer (Handler h) : juce::Thread ("LocalHttpServer"), handler (std::move (h))
{
    // Port 0 lets the system choose a free port. If listening fails, port stays 0 and the
    // assertion fires.
    if (listener.createListener (0, "127.0.0.1"))
        port = listener.getBoundPort();
    jassert (port > 0);
    startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    // The exit signal lets every 20 ms loop finish, and stopThread waits up to 10 s. The listener
    // is closed only after the thread has stopped using it.
    signalThreadShouldExit();
    stopThread (10000);
    listener.close();
}

juce::String LocalHttpServer::getAddress (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::getRequests() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return requests;
}

int LocalHttpServer::getRequestCount() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return (int) requests.size();
}

LocalHttpServer::Response LocalHttpServer::text (const juce::String& body, int status)
{
    return bytes (juce::MemoryBlock (body.toRawUTF8(), body.getNumBytesAsUTF8()), status);
}

LocalHttpServer::Response LocalHttpServer::bytes (const juce::MemoryBlock& body, int status)
{
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

void LocalHttpServer::run()
{
    while (! threadShouldExit())
    {
        // Polls in 20 ms steps instead of blocking in waitForNextConnection, so threadShouldExit
        // is checked regularly.
        if (listener.waitUntilReady (true, 20) <= 0)
            continue;

        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
        if (client == nullptr)
            continue;

        // Counted before any parsing, so connections that carry no HTTP still count.
        ++connections;
        serve (*client);
        client->close();
    }
}

bool LocalHttpServer::readRequest (juce::StreamingSocket& client, Request& request)
{
    juce::MemoryOutputStream received;
    char buffer[4096];
    int headerEnd = -1;

    while (headerEnd < 0)
    {
        if (! waitReadable (client, *this, 5000))
            return false;
        const auto got = client.read (buffer, (int) sizeof (buffer), false);
        if (got <= 0)
            return false;
        received.write (buffer, (size_t) got);

        // Anything but a request line (a TLS handshake, say) is dropped at once.
        if (! juce::CharacterFunctions::isUpperCase ((juce::juce_wchar) (unsigned char) static_cast<const char*> (received.getData())[0]))
            return false;

        // Reading goes on until the received data holds the blank line that ends the header.
        headerEnd = received.toString().indexOf ("\r\n\r\n");
    }

    const auto all = received.getMemoryBlock();
    const auto head = juce::String::fromUTF8 (static_cast<const char*> (all.getData()), headerEnd);
    const auto requestLine = head.upToFirstOccurrenceOf ("\r\n", false, false);

    // For "POST /connect HTTP/1.1", method is "POST" and path is "/connect".
    request.method = requestLine.upToFirstOccurrenceOf (" ", false, false);
    request.path = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    // The headers are every line of the head after the request line.
    request.headers = head.fromFirstOccurrenceOf ("\r\n", false, false);

    // A request without a method or an HTTP/1 version fails here, and serve then neither records
    // it nor calls the handler.
    if (request.method.isEmpty() || ! requestLine.contains ("HTTP/1."))
        return false;

    int contentLength = 0;
    for (const auto& line : juce::StringArray::fromLines (request.headers))
    {
        if (line.startsWithIgnoreCase ("Content-Length:"))
            contentLength = line.fromFirstOccurrenceOf (":", false, false).trim().getIntValue();
        // Sends the interim answer that clients waiting on Expect need before they send the body.
        // 25 is that string's byte length.
        if (line.startsWithIgnoreCase ("Expect:") && line.containsIgnoreCase ("100-continue"))
            sendAll (client, "HTTP/1.1 100 Continue\r\n\r\n", 25);
    }

    // Bytes that arrived after the blank line start the body, whatever Content-Length says. A
    // missing Content-Length stops reading there.
    const auto bodyStart = (size_t) headerEnd + 4;
    request.body.append (static_cast<const char*> (all.getData()) + bodyStart, all.getSize() - bodyStart);

    while ((int) request.body.getSize() < contentLength)
    {
        if (! waitReadable (client, *this, 5000))
            return false;
        // Each read asks for no more than the bytes still missing up to Content-Length.
        const auto got = client.read (buffer, juce::jmin ((int) sizeof (buffer), contentLength - (int) request.body.getSize()), false);
        if (got <= 0)
            return false;
        request.body.append (buffer, (size_t) got);
    }

    // Decodes the body as form fields: "a=1&b=x%20y" gives a = "1" and b = "x y". A pair without
    // "=" gets an empty value, and a repeated name keeps its last value.
    for (const auto& pair : juce::StringArray::fromTokens (request.body.toString(), "&", ""))
        if (pair.isNotEmpty())
            request.form.set (juce::URL::removeEscapeChars (pair.upToFirstOccurrenceOf ("=", false, false)),
                              juce::URL::removeEscapeChars (pair.fromFirstOccurrenceOf ("=", false, false)));

    return true;
}

void LocalHttpServer::serve (juce::StreamingSocket& client)
{
    Request request;
    if (! readRequest (client, request))
        return;

    int index = 0;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // The index is the zero-based arrival position handed to the handler. Recording happens
        // before the handler runs, so even a hung request shows up in getRequests.
        index = (int) requests.size();
        requests.push_back (request);
    }

    const auto response = handler (request, index);

    if (response.mode == Response::Mode::hang)
    {
        // Hang mode holds the connection until the client sends data, closes or fails
        // (waitUntilReady is no longer 0), or until the server stops.
        while (! threadShouldExit() && client.waitUntilReady (true, 20) == 0)
        {
        }
        return;
    }

    // Only status 200 gets the reason "OK"; any other code gets "Status". Connection: close
    // matches the single request per connection.
    const auto head = "HTTP/1.1 " + juce::String (response.status) + (response.status == 200 ? " OK" : " Status")
                      + "\r\nContent-Type: text/plain\r\nContent-Length: " + juce::String ((juce::int64) response.body.getSize())
                      + "\r\nConnection: close\r\n\r\n";
    sendAll (client, head.toRawUTF8(), (int) head.getNumBytesAsUTF8());

    // Truncated mode announces the full length but sends half: a 10-byte body sends 5 bytes, and a
    // 1-byte body sends none.
    const auto toSend = response.mode == Response::Mode::truncated ? response.body.getSize() / 2 : response.body.getSize();
    if (toSend > 0)
        sendAll (client, response.body.getData(), (int) toSend);

    // A graceful close: end the sending side, then let the client close
    // first. Closing at once could reset the connection and throw away
    // what the client has not read yet.
    ::shutdown (client.getRawSocketHandle(), SHUT_WR);
    // Reads and discards until the client closes (read <= 0), an error occurs, or about 2 s pass.
    char drain[1024];
    for (int waited = 0; waited < 2000 && ! threadShouldExit(); waited += 20)
    {
        const auto ready = client.waitUntilReady (true, 20);
        if (ready < 0 || (ready > 0 && client.read (drain, (int) sizeof (drain), false) <= 0))
            break;
    }
}
} // namespace lullspan::test
