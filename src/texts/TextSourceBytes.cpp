/*
 * Picks the bytes that the texts parser reads. Inline content is copied into the owned block, a
 * texts file is read into that block, and the built-in texts are pointed to where they lie. The
 * constructor tries these in that order and sets data and size to the first that works. A named
 * file that cannot be read leaves the fallback message in error and the built-in texts in use. A
 * File source with an empty path falls back without a message.
 */
#include "texts/TextSourceBytes.h"

#include "texts/BuiltInTexts.h"

#include <filesystem>
#include <system_error>

namespace lullspan
{
TextSourceBytes::TextSourceBytes (const TextSource& source)
{
    if (source.kind == TextSource::Inline)
    {
        // The text is copied, so data stays valid after the source is gone.
        storage.append (source.pathOrText.toRawUTF8(), source.pathOrText.getNumBytesAsUTF8());
        data = storage.getData();
        size = storage.getSize();
        return;
    }

    if (source.kind == TextSource::File && source.pathOrText.isNotEmpty())
    {
        if (readFile (source.pathOrText))
            return;

        error = "TextsFilePath preferences key exists, but the file is not readable. Using internal texts as fallback.";
    }

    useBuiltInTexts();
}

void TextSourceBytes::useBuiltInTexts()
{
    // Drops any bytes a failed read left behind; data now points at the embedded texts, not at
    // storage.
    storage.reset();
    data = BuiltInTexts::data();
    size = BuiltInTexts::size();
}

bool TextSourceBytes::readFile (const juce::String& path)
{
    // Only a regular file of sensible size: a directory, a device or a pipe
    // named by the preference must neither block nor be read without end.
    if (! juce::File::isAbsolutePath (path))
        return false;

    const juce::File file (path);
    std::error_code ec;
    const std::filesystem::path fsPath (file.getFullPathName().toStdString());

    if (! std::filesystem::is_regular_file (fsPath, ec) || ec)
        return false;

    const auto fileSize = std::filesystem::file_size (fsPath, ec);

    if (ec || fileSize > maxFileBytes)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    // readIntoMemoryBlock appends to the block, so the block is emptied first.
    storage.reset();
    // Reads at most one byte past the limit, so a file that grew after the size check shows up as
    // storage larger than maxFileBytes and is rejected below.
    in.readIntoMemoryBlock (storage, (ssize_t) maxFileBytes + 1);

    if (in.getStatus().failed() || storage.getSize() > maxFileBytes)
        return false;

    data = storage.getData();
    size = storage.getSize();
    return true;
}
} // namespace lullspan
