/*
 * Turns a preferences file into key/value pairs. The first four bytes, read little-endian, pick
 * the layout: plain binary is parsed after the magic, compressed binary is gunzipped first, and
 * anything else goes to juce::PropertiesFile as XML. A missing file, an unreadable one, or one
 * under four bytes gives an empty set.
 */
#include "core/preferences/PreferenceFileReader.h"

#include "texts/Utf8.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstring>

namespace lullspan
{
namespace
{
// The two binary layouts of juce::PropertiesFile: a little-endian magic
// number, then (gzip-compressed for the second) the number of entries and
// each key and value as zero-terminated UTF-8.
constexpr int plainMagic = (int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P');
constexpr int compressedMagic = (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');

class ByteReader
{
public:
    explicit ByteReader (const juce::MemoryBlock& block)
        : data (static_cast<const char*> (block.getData())), size (block.getSize())
    {
    }

    bool isExhausted() const noexcept { return position >= size; }

    int readInt() noexcept
    {
        // With fewer than four bytes left, the reader jumps to the end so that isExhausted stops
        // the caller, and the value counts as zero.
        if (size - position < 4)
        {
            position = size;
            return 0;
        }
        const auto value = (int) juce::ByteOrder::littleEndianInt (data + position);
        position += 4;
        return value;
    }

    // Up to the next zero byte or the end; the zero is consumed.
    juce::String readText()
    {
        const auto start = position;
        while (position < size && data[position] != 0)
            ++position;
        const auto text = decodeUtf8 (data + start, position - start);
        // A text that runs to the end of the data without a zero is kept whole, with nothing
        // skipped.
        if (position < size)
            ++position;
        return text;
    }

private:
    const char* data;
    size_t size;
    size_t position = 0;
};

juce::StringPairArray readEntries (const juce::MemoryBlock& block)
{
    juce::StringPairArray entries (false);
    ByteReader in (block);
    int count = in.readInt();
    // The stored count is only an upper bound. With a count of 3 but one pair of data, the loop
    // reads that pair and stops once the reader is exhausted; a count of zero or below reads
    // nothing.
    while (--count >= 0 && ! in.isExhausted())
    {
        const auto key = in.readText();
        const auto value = in.readText();
        // A pair with an empty key is dropped, and a repeated key keeps its last value.
        if (key.isNotEmpty())
            entries.set (key, value);
    }
    return entries;
}

juce::StringPairArray readXmlLayout (const juce::File& file)
{
    juce::PropertiesFile::Options options;
    options.ignoreCaseOfKeyNames = false;
    // These options, together with the cleared flag, keep this read-only copy from writing the
    // file back.
    options.doNotSave = true;
    juce::PropertiesFile properties (file, options);
    properties.setNeedsToBeSaved (false);

    // Whatever reaches a juce::String is made valid text before it is kept.
    const auto clean = [] (const juce::String& text) { return decodeUtf8 (text.toRawUTF8(), text.getNumBytesAsUTF8()); };
    const auto& all = properties.getAllProperties();
    juce::StringPairArray entries (false);
    for (int i = 0; i < all.size(); ++i)
        entries.set (clean (all.getAllKeys()[i]), clean (all.getAllValues()[i]));
    return entries;
}
} // namespace

juce::StringPairArray readPreferenceFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes) || bytes.getSize() < 4)
        return juce::StringPairArray (false);

    const int magic = (int) juce::ByteOrder::littleEndianInt (bytes.getData());
    if (magic == plainMagic)
    {
        bytes.removeSection (0, 4);
        return readEntries (bytes);
    }

    if (magic == compressedMagic)
    {
        // The stream views the bytes after the magic without copying them; what expands is parsed
        // like the plain layout.
        juce::MemoryInputStream compressed (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4, false);
        juce::GZIPDecompressorInputStream gzip (compressed);
        juce::MemoryBlock expanded;
        gzip.readIntoMemoryBlock (expanded);
        return readEntries (expanded);
    }

    return readXmlLayout (file);
}
} // namespace lullspan
