/*
 * Performs the product's HTTP work on a worker thread. getInputStream opens a JUCE web stream,
 * registers it so that stop() can cancel it, and wraps it in a CancellableStream. performAction
 * builds digested, compressed requests, decodes answers with decodeUpdateAnswer, and retries or
 * follows HOLD. downloadFile fetches a file, enciphers it and writes it through a temporary file.
 * cancelRequested and activeStreams, the latter guarded by streamsMutex, are shared between the
 * worker and the thread calling stop().
 */
#include "online/WebThread.h"

#include "core/services/ServiceProvider.h"
#include "online/ProductInformationProvider.h"
#include "online/StreamCipher.h"
#include "online/StreamCryptFactory.h"
#include "online/UpdateAnswer.h"
#include "online/UpdateRequest.h"
#include "texts/Texts.h"

#ifndef LULLSPAN_UPDATE_HOST
 #define LULLSPAN_UPDATE_HOST "https://updates.brackwater.invalid"
#endif

namespace lullspan
{
namespace
{
// Reads the stream to its end, or until more than maxBytes arrived (then
// maxBytes + 1 bytes are kept, enough to tell that the limit was passed).
juce::MemoryBlock readAtMost (juce::InputStream& stream, juce::int64 maxBytes)
{
    juce::MemoryOutputStream out;
    char chunk[8192];

    // Each read asks for at most maxBytes + 1 - size bytes, so with maxBytes 10 the loop stops
    // after 11 bytes; downloads compare that count with the announced length to spot a longer
    // body.
    while (out.getDataSize() <= (size_t) maxBytes)
    {
        const auto wanted = (int) juce::jmin ((juce::int64) sizeof (chunk), maxBytes + 1 - (juce::int64) out.getDataSize());
        const auto got = stream.read (chunk, wanted);
        // Zero or less means end of stream, a read error, or a cancelled CancellableStream.
        if (got <= 0)
            break;
        out.write (chunk, (size_t) got);
    }

    return out.getMemoryBlock();
}

class ProgressListener : public juce::WebInputStream::Listener
{
public:
    explicit ProgressListener (std::function<bool()> keepGoing) : shouldContinue (std::move (keepGoing)) {}

    // Returning false tells JUCE to abort sending the request body, so a stop during upload ends
    // connect early.
    bool postDataSendProgress (juce::WebInputStream&, int, int) override { return shouldContinue(); }

private:
    std::function<bool()> shouldContinue;
};
} // namespace

//==============================================================================
// A response body that stop() can still cut off while it is being read.
class WebThread::CancellableStream : public juce::InputStream
{
public:
    CancellableStream (WebThread& ownerThread, std::unique_ptr<juce::WebInputStream> webStream)
        : owner (ownerThread), stream (std::move (webStream))
    {
    }

    // The destructor body runs before the member unique_ptr deletes the web stream, so stop()
    // cannot reach a deleted stream.
    ~CancellableStream() override { owner.unregisterStream (stream.get()); }

    juce::int64 getTotalLength() override { return stream->getTotalLength(); }
    bool isExhausted() override { return owner.isCancelled() || stream->isExhausted(); }
    // Once cancelled, reads return 0, which ends readAtMost's loop.
    int read (void* destination, int maxBytes) override { return owner.isCancelled() ? 0 : stream->read (destination, maxBytes); }
    juce::int64 getPosition() override { return stream->getPosition(); }
    bool setPosition (juce::int64 position) override { return stream->setPosition (position); }

private:
    WebThread& owner;
    std::unique_ptr<juce::WebInputStream> stream;
};

//==============================================================================
WebThread::WebThread (const ServiceProvider& serviceProvider, const juce::String& name)
    : Worker (serviceProvider, name), endpoint (juce::String (LULLSPAN_UPDATE_HOST) + servicePath)
{
    // The provider arrives through this listener and is stored in the atomic that performAction
    // and buildRequest read.
    serviceProvider.addServiceListener<ProductInformationProvider> (ServiceDomain::Shared,
                                                             [this] (ProductInformationProvider& p) { productInformationProvider = &p; });
}

WebThread::~WebThread()
{
    // The job uses this object's members; it must end before they go.
    stop (connectionTimeoutMs + 5000);
}

bool WebThread::stop (int limitMs)
{
    // The flag is set before the lock is taken, so a registerStream after this loop refuses its
    // stream, and one registered earlier is cancelled here; no registered stream misses
    // cancellation.
    cancelRequested = true;
    {
        const std::lock_guard<std::mutex> lock (streamsMutex);
        for (auto* stream : activeStreams)
            stream->cancel();
    }
    return Worker::stop (limitMs);
}

bool WebThread::isCancelled() const
{
    return cancelRequested.load() || shouldExit();
}

bool WebThread::registerStream (juce::WebInputStream* stream)
{
    const std::lock_guard<std::mutex> lock (streamsMutex);
    if (isCancelled())
        return false;
    activeStreams.push_back (stream);
    return true;
}

void WebThread::unregisterStream (juce::WebInputStream* stream)
{
    const std::lock_guard<std::mutex> lock (streamsMutex);
    // Erases every copy of the pointer; an unknown pointer changes nothing.
    activeStreams.erase (std::remove (activeStreams.begin(), activeStreams.end(), stream), activeStreams.end());
}

std::unique_ptr<juce::InputStream> WebThread::getInputStream (const juce::URL& url, int& statusCode, bool parametersInAddress)
{
    // The second argument selects POST: exchanges send their fields in the body, and downloads put
    // them in the address.
    auto stream = std::make_unique<juce::WebInputStream> (url, ! parametersInAddress);
    stream->withConnectionTimeout (connectionTimeoutMs);
    stream->withNumRedirectsToFollow (maxRedirects);

    if (! registerStream (stream.get()))
        return {};

    ProgressListener listener ([this] { return ! isCancelled(); });
    const bool connected = stream->connect (&listener);
    // Read even when connecting fails, so the caller sees whatever status arrived.
    statusCode = stream->getStatusCode();

    if (! connected || stream->isError() || isCancelled())
    {
        // Unregistered before the stream is destroyed on return, so stop() never cancels a freed
        // stream.
        unregisterStream (stream.get());
        return {};
    }

    return std::make_unique<CancellableStream> (*this, std::move (stream));
}

juce::URL WebThread::addParametersToUrl (juce::URL&& url, const Parameters& first,
                                         const Parameters& second, const Parameters& third)
{
    return appendUrlParameters (std::move (url), first, second, third);
}

juce::URL WebThread::buildRequest (const juce::String& action, const Parameters& parameters)
{
    // Used as empty product information when no provider is set.
    static const Parameters none;
    auto* information = productInformationProvider.load();

    const auto text = writeUpdateRequestText (action, parameters,
                                              information != nullptr ? information->getProductInformation() : none);
    // With POST, JUCE sends the URL's parameters as the request body instead of in the address.
    return addParametersToUrl (juce::URL (endpoint), makeUpdateRequestForm (text), {}, {});
}

WebThread::Result WebThread::performAction (const juce::String& action, const Parameters& parameters)
{
    using Kind = UpdateAnswer::Kind;
    auto& texts = Texts::instance();
    const Result cancelled { Status::Cancelled, {} };

    // Every request names the product; without its description there is
    // nothing to send.
    if (productInformationProvider.load() == nullptr)
        return { Status::Error, texts.errorInternetUnknownError.getText() };

    auto request = buildRequest (action, parameters);
    // With 4 attempts per request, 3 retries remain after the first try.
    int retriesLeft = attemptsPerRequest - 1;

    for (;;)
    {
        if (isCancelled())
            return cancelled;

        int statusCode = 0;
        auto outcome = Kind::incomplete;
        bool connected = false;

        if (auto stream = getInputStream (request, statusCode, false))
        {
            connected = true;
            const auto body = readAtMost (*stream, (juce::int64) UpdateAnswerLimits::maxBodyBytes);
            // Released before decoding, so the connection closes and the stream leaves
            // activeStreams.
            stream.reset();

            // Checked after the read and again after decoding, because a stop can arrive during
            // either; a cut-off body must not be reported as a failure.
            if (isCancelled())
                return cancelled;

            const auto answer = decodeUpdateAnswer (body.getData(), body.getSize());

            if (isCancelled())
                return cancelled;

            switch (answer.kind)
            {
                case Kind::ok:
                    return { Status::Ok, answer.text };

                case Kind::serverError:
                    return { Status::Error,
                             texts.errorInternetServerError.getTextWithReplacements ({ { "serverResponse", answer.text } }) };

                case Kind::hold:
                    // Ask for the pending request from now on, with a fresh
                    // budget of retries.
                    request = buildRequest ("get_request", { { "request_id", answer.text } });
                    // HOLD spends no retry, and the new request is sent after a 10-second wait.
                    retriesLeft = attemptsPerRequest - 1;
                    if (! waitFor (retryWaits.holdMs))
                        return cancelled;
                    continue;

                case Kind::incomplete:
                case Kind::badDigest:
                case Kind::unrecognised:
                case Kind::oversized:
                    outcome = answer.kind;
                    break;
            }
        }

        if (isCancelled())
            return cancelled;

        // The defaults cover unrecognised and oversized answers: the protocol-error text after 1
        // second. The branches below replace them for the other outcomes.
        int waitMs = retryWaits.protocolErrorMs;
        const TextEntry* failure = &texts.errorInternetProtocolError;

        if (! connected)
        {
            waitMs = retryWaits.noConnectionMs;
            failure = &texts.errorInternetNoConnection;
        }
        else if (outcome == Kind::incomplete)
        {
            waitMs = retryWaits.incompleteMs;
            failure = &texts.errorInternetConnectionTimeout;
        }
        else if (outcome == Kind::badDigest)
        {
            waitMs = retryWaits.badDigestMs;
            failure = &texts.errorInternetConnectionBroken;
        }

        // Failures on attempts 1 to 3 each wait and decrement; the fourth failure finds 0 and
        // returns its text without waiting.
        if (retriesLeft == 0)
            return { Status::Error, failure->getText() };

        if (! waitFor (waitMs))
            return cancelled;
        --retriesLeft;
    }
}

WebThread::Result WebThread::downloadFile (const juce::URL& url, const juce::String& targetPath, int minimumSize)
{
    auto& texts = Texts::instance();
    const Result noConnection { Status::Error, texts.errorInternetNoConnection.getText() };
    const Result unknownError { Status::Error, texts.errorInternetUnknownError.getText() };
    const Result cannotCreateFile { Status::Error,
                                    texts.errorCouldNotCreateFile.getTextWithReplacements ({ { "file", targetPath } }) };

    int statusCode = 0;
    auto stream = getInputStream (url, statusCode, true);
    if (stream == nullptr)
        return noConnection;

    if (statusCode == 404)
        return { Status::Error, texts.errorInternet404.getText() };

    // Any other answer that is not a success carries an error page, never
    // the file.
    if (statusCode < 200 || statusCode > 299)
        return unknownError;

    // Only a body of the announced length counts as complete.
    const auto announced = stream->getTotalLength();
    // A body without a known length is refused as if there were no connection, because its
    // completeness cannot be checked.
    if (announced < 0)
        return noConnection;
    if (announced > maxDownloadBytes)
        return unknownError;

    // Reads up to announced + 1 bytes, so a shorter or a longer body shows as a size mismatch.
    const auto body = readAtMost (*stream, announced);
    stream.reset();

    if ((juce::int64) body.getSize() != announced)
        return noConnection;
    // minimumSize is tested only once the body has arrived whole; with minimumSize 1024, a
    // 600-byte file is refused.
    if (announced < minimumSize)
        return unknownError;

    auto* crypt = getServiceProvider().findService<StreamCryptFactory> (ServiceDomain::Shared, "StreamCryptFactory");
    if (crypt == nullptr)
        return unknownError;

    // An empty key function throws; the worker reports it.
    const auto stored = StreamCipher::encipher (crypt->keyFunction(), body.getData(), body.getSize());

    // Tested before any file system change, so a relative target leaves the disk untouched.
    if (! juce::File::isAbsolutePath (targetPath))
        return cannotCreateFile;

    const juce::File target (targetPath);
    const auto directory = target.getParentDirectory();
    // createDirectory also creates missing parent folders.
    if (! directory.isDirectory() && directory.createDirectory().failed())
        return { Status::Error, texts.errorCouldNotCreateDirectory.getTextWithReplacements (
                                    { { "directory", directory.getFullPathName() } }) };

    // The target is replaced only by a complete file.
    const juce::TemporaryFile temporary (target);
    {
        // The output stream is scoped so that it is closed before the temporary replaces the
        // target; on an early return, TemporaryFile deletes the partial file.
        juce::FileOutputStream out (temporary.getFile(), 8192);
        if (! out.openedOk() || ! out.write (stored.getData(), stored.getSize()))
            return cannotCreateFile;
        out.flush();
        if (out.getStatus().failed())
            return cannotCreateFile;
    }

    // Moves the complete temporary over the target; on failure the temporary is deleted when it
    // goes out of scope.
    if (! temporary.overwriteTargetFileWithTemporary())
        return cannotCreateFile;

    return { Status::Ok, {} };
}
} // namespace lullspan
