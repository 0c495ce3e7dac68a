#pragma once

#include "core/workers/Worker.h"
#include "online/WebParameters.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace juce
{
class WebInputStream;
}

namespace lullspan
{
class ProductInformationProvider;

// The background job that performs the product's web requests: the update
// service's request/answer exchange and file downloads. Subclasses supply
// the job itself.
//
// Requests go to the configured address exactly as given: a secure address
// that cannot be reached is a failed request, never retried in clear text.
// A stop request cancels the connection in flight at once.
class WebThread : public Worker
{
public:
    using Parameters = WebParameters;

    enum class Status
    {
        Ok = 0,
        Cancelled = 1,
        Error = 2
    };

    // Ok: the service's message; Cancelled: empty; Error: a user text.
    struct Result
    {
        Status status = Status::Error;
        juce::String message;
    };

    // Pauses of the exchange before the next attempt, by outcome.
    struct RetryWaits
    {
        int noConnectionMs = 1000;
        int incompleteMs = 4000;
        int badDigestMs = 1000;
        int protocolErrorMs = 1000;
        int holdMs = 10000;
    };

    static constexpr int attemptsPerRequest = 4;
    static constexpr int connectionTimeoutMs = 30000;
    static constexpr int maxRedirects = 5;
    // Downloads are read into memory; larger files are refused.
    static constexpr juce::int64 maxDownloadBytes = 256 * 1024 * 1024;

    // The update service's script on its host; part of the protocol.
    static constexpr const char* servicePath = "/connect_2022/v1.py";

    // The endpoint starts as the build's update-service host followed by
    // servicePath. The
    // "ProductInformationProvider" of the shared domain is taken as soon as it
    // is registered.
    WebThread (const ServiceProvider& serviceProvider, const juce::String& name);
    ~WebThread() override;

    // Cancels the request in flight, then stops the worker.
    bool stop (int limitMs) override;

    // One exchange with the update service: sends the action, follows "HOLD"
    // answers and retries failures as the protocol asks. Blocks the worker's
    // thread until it has a result.
    virtual Result performAction (const juce::String& action, const Parameters& parameters);

    // Fetches the URL (parameters in the address), enciphers the body with
    // the "StreamCryptFactory" key and stores it at targetPath through a
    // temporary file, so the target is replaced whole or left untouched.
    virtual Result downloadFile (const juce::URL& url, const juce::String& targetPath, int minimumSize);

    // The response body of the URL, or null when no response arrived or the
    // request was cancelled. statusCode receives the HTTP status. The stream
    // stays cancellable by stop() while it is being read.
    std::unique_ptr<juce::InputStream> getInputStream (const juce::URL& url, int& statusCode, bool parametersInAddress);

    // The request URL of one exchange: the endpoint with the form fields
    // "crc1" and "data2". Needs the product-information provider.
    juce::URL buildRequest (const juce::String& action, const Parameters& parameters);

    static juce::URL addParametersToUrl (juce::URL&& url, const Parameters& first,
                                         const Parameters& second, const Parameters& third);

    void setEndpoint (const juce::String& address) { endpoint = address; }
    const juce::String& getEndpoint() const noexcept { return endpoint; }

    void setRetryWaits (const RetryWaits& waits) noexcept { retryWaits = waits; }

    // Null until the product-information service is registered.
    std::atomic<ProductInformationProvider*> productInformationProvider { nullptr };

protected:
    juce::String endpoint;

private:
    class CancellableStream;
    friend class CancellableStream;

    bool isCancelled() const;
    bool registerStream (juce::WebInputStream* stream);
    void unregisterStream (juce::WebInputStream* stream);

    RetryWaits retryWaits;
    std::atomic<bool> cancelRequested { false };
    std::mutex streamsMutex;
    std::vector<juce::WebInputStream*> activeStreams;
};
} // namespace lullspan
