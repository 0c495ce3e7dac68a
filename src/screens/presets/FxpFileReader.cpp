#include "screens/presets/FxpFileReader.h"

#include <filesystem>
#include <system_error>

namespace lullspan
{
FxpFileBytes FxpFileBytes::read (const juce::File& file)
{
    FxpFileBytes result;

    // Looked at before anything opens the file: opening a FIFO for reading
    // waits for a writer.
    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());
    const auto status = std::filesystem::status (path, error);
    if (error || ! std::filesystem::exists (status))
        return result;

    if (! std::filesystem::is_regular_file (status))
    {
        result.status = Status::NotRegular;
        return result;
    }

    const auto size = std::filesystem::file_size (path, error);
    if (error)
        return result;

    if (size > (std::uintmax_t) maximumSize)
    {
        result.status = Status::TooLarge;
        return result;
    }

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return result;

    // One byte more than allowed tells a file that grew since it was looked at.
    in.readIntoMemoryBlock (result.bytes, (ssize_t) maximumSize + 1);
    if (in.getStatus().failed())
    {
        result.bytes.reset();
        return result;
    }

    if ((std::int64_t) result.bytes.getSize() > maximumSize)
    {
        result.bytes.reset();
        result.status = Status::TooLarge;
        return result;
    }

    result.status = Status::Read;
    return result;
}
} // namespace lullspan
