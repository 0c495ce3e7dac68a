#include "audio/product/AudioProcessor.h"
#include "product/editor/main/MainViewEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    lullspan::MainViewEditor::install();
    return new lullspan::AudioProcessor();
}
