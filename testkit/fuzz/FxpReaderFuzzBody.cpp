/*
 * Checks arbitrary bytes read as a preset file. The chunk is located in an exact copy of the
 * bytes; an accepted chunk must sit at offset 160 or 60 and is then loaded. The loaded state is
 * then written as ZippedBinary behind a fresh FxpFileHeader, located again at 160, reloaded and
 * compared with the first load.
 */
#include "testkit/fuzz/FxpReaderFuzzBody.h"

#include "screens/presets/FxpChunkLocator.h"
#include "screens/presets/FxpFileHeader.h"
#include "testkit/ProductDocuments.h"

#include <vector>

namespace lullspan::fuzz
{
namespace
{
test::ProductDocuments& documents()
{
    static test::ProductDocuments instance;
    return instance;
}
} // namespace

juce::String checkFxpRead (const uint8_t* data, size_t size)
{
    auto& docs = documents();
    const auto& converter = docs.factory.getDocumentConverter();

    // An exact copy, so that reading past the file is caught.
    const std::vector<uint8_t> file (data, data + size);
    const auto chunk = locateFxpChunk (file.data(), file.size(), converter);

    // An input that is not accepted gives nothing further to check and is not a failure.
    if (chunk.outcome != FxpChunk::Outcome::Accepted)
        return {};

    // Only these two offsets are allowed; any other accepted offset is reported with its value.
    if (chunk.offset != 160 && chunk.offset != 60)
        return "a chunk accepted at offset " + juce::String ((juce::int64) chunk.offset);

    // Checked before the load, because file.size() - chunk.offset would wrap around for an offset
    // past the end.
    if (chunk.offset > file.size())
        return "a chunk accepted beyond the end of the file";

    const auto result = docs.load (file.data() + chunk.offset, file.size() - chunk.offset);

    if (! result.ok)
        return result.errors.isEmpty() ? "a failed load without an error line" : juce::String();

    if (result.state == nullptr)
        return "a successful load without a state";

    const auto& loaded = test::ProductDocuments::as (result);
    const auto document = docs.write (PluginStateTransmitter::Format::ZippedBinary, loaded);
    // The header is made for the document's size and the document is appended right after it, so
    // the chunk must be found at 160.
    auto again = FxpFileHeader::make ((std::uint32_t) document.getSize());
    again.append (document.getData(), document.getSize());

    const auto found = locateFxpChunk (again.getData(), again.getSize(), converter);
    if (found.outcome != FxpChunk::Outcome::Accepted || found.offset != 160)
        return "a saved preset is not found again";

    // Loads from the found offset, not from a hard-coded 160, so the bytes are exactly what the
    // locator accepted.
    const auto reloaded = docs.load (static_cast<const char*> (again.getData()) + found.offset, again.getSize() - found.offset);
    if (! reloaded.ok)
        return "a saved preset does not load back: " + reloaded.errors.joinIntoString (" | ");

    const auto difference = test::ProductDocuments::differenceInStoredMembers (test::ProductDocuments::as (reloaded), loaded);
    if (difference.isNotEmpty())
        return "saving as a preset changed " + difference;

    return {};
}
} // namespace lullspan::fuzz
