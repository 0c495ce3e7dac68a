#include "screens/presets/FxpFileWriter.h"

#include "texts/Texts.h"

#include <filesystem>
#include <system_error>

namespace lullspan
{
namespace
{
// A short hidden name in the target's folder, so that the rename stays on
// one file system: a name made from the target's would be longer than the
// target's own and fail for names near the file system's limit.
juce::File temporaryBeside (const juce::File& target)
{
    juce::Random random; // seeded per call: two saves at once pick apart
    const auto folder = target.getParentDirectory();
    juce::File candidate;
    do
        candidate = folder.getChildFile (".lullspan-" + juce::String::toHexString (random.nextInt64()) + ".tmp");
    while (candidate.exists());
    return candidate;
}

juce::Result failure (const juce::Result& status)
{
    return juce::Result::fail (status.failed() && status.getErrorMessage().isNotEmpty()
                                   ? status.getErrorMessage()
                                   : Texts::instance().fxpSaveWriteFailed.getText());
}
} // namespace

juce::Result FxpFileWriter::replace (const juce::File& target, const juce::MemoryBlock& bytes,
                                     const StreamOpener& open)
{
    std::error_code error;
    const std::filesystem::path targetPath (target.getFullPathName().toStdString());
    const auto existing = std::filesystem::status (targetPath, error);

    // A folder would even be removed by a replacing move when empty; a FIFO
    // or device is nothing a preset is stored in.
    if (! error && std::filesystem::exists (existing) && ! std::filesystem::is_regular_file (existing))
        return juce::Result::fail (Texts::instance().fxpFileNotRegular.getText());

    const juce::TemporaryFile temporary (target, temporaryBeside (target));
    {
        auto stream = open ? open (temporary.getFile())
                           : std::make_unique<juce::FileOutputStream> (temporary.getFile(), bufferSize);
        if (stream == nullptr || ! stream->openedOk())
            return failure (stream != nullptr ? stream->getStatus() : juce::Result::ok());

        if (! stream->write (bytes.getData(), bytes.getSize()))
            return failure (stream->getStatus());

        stream->flush();
        if (stream->getStatus().failed())
            return failure (stream->getStatus());
    }

    // A write the stream did not report as failed may still have been short.
    if (temporary.getFile().getSize() != (juce::int64) bytes.getSize())
        return failure (juce::Result::ok());

    // One rename: the target is either the old file or the complete new one.
    std::filesystem::rename (std::filesystem::path (temporary.getFile().getFullPathName().toStdString()), targetPath, error);
    if (error)
        return juce::Result::fail (juce::String (error.message()));

    return juce::Result::ok();
}
} // namespace lullspan
