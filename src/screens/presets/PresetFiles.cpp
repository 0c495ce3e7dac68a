/*
 * Saves the current plug-in state as a preset file and loads one back. A save asks the transmitter
 * for a zipped document, puts FxpFileHeader::make in front of it and hands the bytes to
 * FxpFileWriter::replace. A load reads the bytes with FxpFileBytes::read, finds the chunk with
 * locateFxpChunk and passes the rest of the bytes to the transmitter's load. Services are fetched
 * from the provider on each call. Every failure ends either in an error event or in a result
 * report through the transmitter.
 */
#include "screens/presets/PresetFiles.h"

#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "core/preferences/Preferences.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/plugin/PluginStateBase.h"
#include "screens/presets/FxpChunkLocator.h"
#include "screens/presets/FxpFileHeader.h"
#include "screens/presets/FxpFileReader.h"
#include "screens/presets/PresetFileNames.h"
#include "texts/Texts.h"
#include "ui/text/EscapeMarkup.h"

namespace lullspan
{
PresetFiles::PresetFiles (const ServiceProvider& serviceProvider) : ServiceProviderCarrier (serviceProvider) {}

juce::String PresetFiles::getApplicationId() const
{
    // The Preferences service must be registered, since its result is dereferenced directly.
    return provider->getService<Preferences> (ServiceDomain::Shared)->getApplicationId();
}

juce::File PresetFiles::getPresetFolder() const
{
    return PresetFileNames::getFxpDirectory (getApplicationId());
}

juce::File PresetFiles::getProposedSaveFile() const
{
    const auto& state = *provider->getService<PluginStateBase> (ServiceDomain::Editor);
    // The proposal is built from the program name held in the editor's state.
    return getPresetFolder().getChildFile (PresetFileNames::proposedFileName (state.metaData.programName.getValue()));
}

void PresetFiles::postError (const juce::String& text) const
{
    // Errors reach the user only as events posted here, with no return value.
    provider->getService<EventFactory> (ServiceDomain::Editor)->post (StringEvent (EventId::Error, text));
}

juce::MemoryBlock PresetFiles::writeDocument() const
{
    auto& factory = *provider->getService<ProductFactoryBase> (ServiceDomain::Shared);
    auto& transmitter = *provider->getService<PluginStateTransmitter> (ServiceDomain::Shared);

    // The container travels with the request; the transmitter's own choice
    // for host saves stays as it is.
    juce::MemoryBlock document;
    // The request carries a state made by the factory, and the written bytes land in document.
    PluginStateTransmitter::WriteRequest request (document, std::shared_ptr<PluginStateBase> (factory.createState()));
    // The format is set on this request only, leaving the transmitter's setting for host saves
    // untouched.
    request.format = PluginStateTransmitter::Format::ZippedBinary;
    request.saveTime = juce::Time::currentTimeMillis();
    transmitter.write (request);
    return document;
}

bool PresetFiles::savePresetTo (const juce::File& file)
{
    PresetFileNames::rememberFxpDirectory (getApplicationId(), file);

    auto result = juce::Result::ok();
    const auto document = writeDocument();

    // An empty chunk would make a file no reader accepts.
    if (document.isEmpty())
    {
        result = juce::Result::fail (Texts::instance().fxpSaveEmptyDocument.getText());
    }
    else
    {
        // The header is made from the document's length and the document is appended right after
        // it, so the chunk sits at 160 as the header announces.
        auto bytes = FxpFileHeader::make ((std::uint32_t) document.getSize());
        bytes.append (document.getData(), document.getSize());
        // streamOpener stays empty unless a test set one, in which case replace opens a
        // FileOutputStream itself.
        result = FxpFileWriter::replace (file, bytes, streamOpener);
    }

    // An empty document and a failed write share one message, with the path and the reason escaped
    // because the text is markup.
    if (result.failed())
        postError (Texts::instance().fxpSaveCannotCreateFile.getTextWithReplacements (
            { { "path", escapeMarkup (file.getFullPathName()) }, { "reason", escapeMarkup (result.getErrorMessage()) } }));

    return result.wasOk();
}

bool PresetFiles::rejectFile (const juce::String& reason) const
{
    // A rejected file is reported through the transmitter like a failed load. The general message
    // comes first, followed by the reason line when there is one.
    PluginStateLoader::Result rejected;
    rejected.errors.add (Texts::instance().errorPresetFailedToLoadBinaryData.getText());
    if (reason.isNotEmpty())
        rejected.errors.add (reason);
    provider->getService<PluginStateTransmitter> (ServiceDomain::Shared)->reportResult (rejected);
    // Always false, so each caller can return it directly.
    return false;
}

bool PresetFiles::loadPresetFrom (const juce::File& file)
{
    PresetFileNames::rememberFxpDirectory (getApplicationId(), file);

    const auto& texts = Texts::instance();
    const auto read = FxpFileBytes::read (file);

    switch (read.status)
    {
        case FxpFileBytes::Status::Read: break;
        case FxpFileBytes::Status::NotRegular: return rejectFile (texts.fxpFileNotRegular.getText());
        case FxpFileBytes::Status::TooLarge: return rejectFile (texts.fxpFileTooLarge.getText());
        case FxpFileBytes::Status::NotAccessible:
            // An unreadable file is posted as an event rather than reported through the
            // transmitter.
            postError (texts.fxpLoadFileNotAccessible.getTextWithReplacements (
                makeReplacementMap ("path", escapeMarkup (file.getFullPathName()))));
            return false;
    }

    auto& transmitter = *provider->getService<PluginStateTransmitter> (ServiceDomain::Shared);
    const auto& converter = provider->getService<ProductFactoryBase> (ServiceDomain::Shared)->getDocumentConverter();
    const auto chunk = locateFxpChunk (read.bytes.getData(), read.bytes.getSize(), converter);

    if (chunk.outcome == FxpChunk::Outcome::Truncated)
        return rejectFile (texts.fxpFileTruncated.getText());
    if (chunk.outcome == FxpChunk::Outcome::Rejected)
        return rejectFile ({});

    // Everything after the size field, trailing bytes included; at most
    // FxpFileBytes::maximumSize, so the size fits the request.
    PluginStateLoader::Request request;
    request.data = static_cast<const char*> (read.bytes.getData()) + chunk.offset;
    // For example, a 2000-byte file with the chunk at 160 hands over 1840 bytes.
    request.size = (int32_t) (read.bytes.getSize() - chunk.offset);
    request.requester = LoadingRequester::PresetManager;

    auto result = transmitter.load (request);
    // reportResult's answer is the method's result, so the return value follows the load's
    // outcome.
    return transmitter.reportResult (result);
}
} // namespace lullspan
