/*
 * Gives editor tests a running product instance and helpers around it. A private configuration
 * folder is created and exported as XDG_CONFIG_HOME before any function here is used, and it is
 * deleted at exit. pumpUntil drives the JUCE message loop. PluginInstance owns the processor and
 * its editor and tears them down in the order a host would. The remaining functions save a
 * rendered image as PNG and measure how far two images differ.
 */
#include "product/editor/support/EditorHarness.h"

#include "core/state/plugin/PluginStateBase.h"
#include "online/UpdateCheck.h"
#include "support/MessageLoopStep.h"

#include <cstdlib>

namespace lullspan::test
{
namespace
{
    // The editor reads and writes the user's preferences ("Scaling", the
    // update check's times): every run gets a folder of its own.
    struct PrivateConfigFolder
    {
        PrivateConfigFolder()
        {
            // createTempFile only picks an unused name, so the directory still has to be created
            // on the next line.
            folder = juce::File::createTempFile ("lullspan-editor-tests");
            folder.createDirectory();
            // The final 1 overwrites any inherited value, so the user's own configuration is never
            // touched.
            setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
        }
        ~PrivateConfigFolder() { folder.deleteRecursively(); }
        juce::File folder;
    };
    const PrivateConfigFolder privateConfigFolder;

    // Refuses at once: nothing goes out of the machine.
    constexpr const char* refusingEndpoint = "http://127.0.0.1:9/";
} // namespace

bool pumpUntil (const std::function<bool()>& condition, int limitMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (limitMs);
    while (! condition())
    {
        // After the deadline the condition is asked once more, so a change made by the last
        // dispatched message still counts.
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        // Passing true makes the call return at once when the queue is empty; the 1 ms sleep keeps
        // the loop from spinning.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    return true;
}

PluginInstance::PluginInstance()
{
    AudioEditor::install();
    processor = std::make_unique<AudioProcessor>();
    processor->getUpdateCheck().setEndpoint (refusingEndpoint);
}

PluginInstance::~PluginInstance()
{
    // JUCE requires an editor to be deleted before its processor, so closing comes first.
    closeEditor();
    processor.reset();
}

AudioEditor* PluginInstance::openEditor()
{
    editor.reset (processor->createEditorIfNeeded());
    // Null when no editor was made or it is not an AudioEditor.
    return dynamic_cast<AudioEditor*> (editor.get());
}

AudioEditor& PluginInstance::openStartedEditor()
{
    auto* opened = openEditor();
    if (opened == nullptr)
        throw std::runtime_error ("no editor");
    // Waits up to the default 3000 ms; the editor is returned whether or not it finished starting.
    pumpUntil ([opened] { return opened->isInitialised(); });
    return *opened;
}

void PluginInstance::closeEditor()
{
    editor.reset();
}

bool PluginInstance::editorOpenFlag() const
{
    return processor->getMessageState().metaData.editorOpen.getValue();
}

juce::File saveEditorSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("editor");
    dir.createDirectory();
    const auto file = dir.getChildFile (name + ".png");
    // FileOutputStream appends to an existing file, so an earlier snapshot is removed first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

double differingPixelShare (const juce::Image& a, const juce::Image& b, int tolerance)
{
    // Zero width also returns 1, which keeps the division below away from zero.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.getWidth() == 0)
        return 1.0;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour (x, y);
            const auto q = db.getPixelColour (x, y);
            // Alpha is ignored. With tolerance 2, red values 100 and 103 make the pixel count as
            // differing.
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                || std::abs (p.getBlue() - q.getBlue()) > tolerance)
                ++differing;
        }
    // For example, 1675 differing pixels out of 500 x 335 = 167500 give 0.01.
    return (double) differing / ((double) a.getWidth() * a.getHeight());
}
} // namespace lullspan::test
