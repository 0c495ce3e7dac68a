#pragma once

#include "audio/product/AudioProcessor.h"
#include "core/product/ProductFactoryBase.h"
#include "product/editor/main/AudioEditor.h"
#include "support/MessageLoopStep.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace lullspan::test
{
// Runs the message loop until the condition holds or the time is up; the
// condition's last answer.
bool pumpUntil (const std::function<bool()>& condition, int limitMs = 3000);

// One plug-in instance as a host holds it: the product's processor, whose
// update check asks a local address that refuses at once, and the editor it
// makes when asked.
struct PluginInstance
{
    PluginInstance();
    ~PluginInstance();

    // The host's "show interface": the processor's editor, made active.
    AudioEditor* openEditor();
    // Opens the editor and waits for its start-up.
    AudioEditor& openStartedEditor();
    // The host closes the window: the editor is deleted.
    void closeEditor();

    const ServiceProvider& services() const { return processor->getProductFactory(); }
    juce::StringArray editorDomainNames() const { return services().getRegistrationNames (ServiceDomain::Editor); }
    bool editorOpenFlag() const;

    std::unique_ptr<AudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Writes the image as "<name>.png" below the build tree's snapshot folder.
juce::File saveEditorSnapshot (const juce::Image& image, const juce::String& name);

// Share of pixels whose channels differ by more than the tolerance, or 1
// when the sizes differ.
double differingPixelShare (const juce::Image& a, const juce::Image& b, int tolerance);
} // namespace lullspan::test
