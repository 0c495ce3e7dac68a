#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace lullspan::test
{
// A small HTTP/1.1 server on 127.0.0.1 for the web-request tests. It serves
// one connection at a time on its own thread and answers every request with
// what the handler returns.
class LocalHttpServer : private juce::Thread
{
public:
    struct Request
    {
        juce::String method;
        juce::String path;
        juce::String headers;
        juce::MemoryBlock body;
        juce::StringPairArray form; // the body's form fields, decoded

        juce::String formField (const juce::String& name) const { return form.getValue (name, {}); }
    };

    struct Response
    {
        enum class Mode
        {
            complete,  // status line, headers and the whole body
            truncated, // announces the whole body, sends half, then closes
            hang       // never answers; holds the connection until the server stops
        };

        int status = 200;
        juce::MemoryBlock body;
        Mode mode = Mode::complete;
    };

    using Handler = std::function<Response (const Request& request, int index)>;

    explicit LocalHttpServer (Handler handler);
    ~LocalHttpServer() override;

    int getPort() const noexcept { return port; }
    juce::String getAddress (const juce::String& path = "/connect") const;

    // Requests that were parsed as HTTP, in arrival order.
    std::vector<Request> getRequests() const;
    int getRequestCount() const;
    // Connections accepted, whether or not they carried HTTP.
    int getConnectionCount() const noexcept { return connections.load(); }

    static Response text (const juce::String& body, int status = 200);
    static Response bytes (const juce::MemoryBlock& body, int status = 200);

private:
    void run() override;
    void serve (juce::StreamingSocket& client);
    bool readRequest (juce::StreamingSocket& client, Request& request);

    Handler handler;
    juce::StreamingSocket listener;
    int port = 0;
    std::atomic<int> connections { 0 };
    mutable std::mutex mutex;
    std::vector<Request> requests;
};
} // namespace lullspan::test
