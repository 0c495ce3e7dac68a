/*
 * Checks one fuzz input against the transmitter's load, reusing one ProductDocuments for every
 * input. A load that succeeds is written in each of the four containers, loaded again, and
 * compared member by member with the first load. The first broken expectation is returned as text.
 */
#include "testkit/fuzz/DocumentLoadFuzzBody.h"

#include "testkit/ProductDocuments.h"

#include <vector>

namespace lullspan::fuzz
{

namespace
{

test::ProductDocuments& documents()
{
    // Function-local static: built on the first input and reused after that, so the texts setup
    // and the factory registration happen only once.
    static test::ProductDocuments instance;
    return instance;
}

} // namespace

juce::String checkDocumentLoad (const uint8_t* data, size_t size)
{
    using Format = PluginStateTransmitter::Format;
    auto& docs = documents();

    // An exact copy, so that reading past the chunk is caught.
    const std::vector<uint8_t> chunk (data, data + size);
    const auto result = docs.load (chunk.data(), chunk.size());

    // A rejected input is fine as long as it carries an error line; only silent failures are
    // reported.
    if (! result.ok)
        return result.errors.isEmpty() ? "a failed load without an error line" : juce::String();

    if (result.state == nullptr)
        return "a successful load without a state";

    const auto& loaded = test::ProductDocuments::as (result);

    // Every container is written from the same loaded state. The first container that fails is
    // reported by its integer value.
    for (auto format : { Format::Binary, Format::ZippedBinary, Format::Xml, Format::ZippedXml })
    {
        const auto again = docs.load (docs.write (format, loaded));

        if (! again.ok)
            return "a loaded state does not load back from container " + juce::String ((int) format) + ": "
                   + again.errors.joinIntoString (" | ");

        // loaded still refers into result, which lives until the function returns.
        const auto difference = test::ProductDocuments::differenceInStoredMembers (test::ProductDocuments::as (again), loaded);

        if (difference.isNotEmpty())
            return "container " + juce::String ((int) format) + " changed " + difference;
    }

    return {};
}

} // namespace lullspan::fuzz
