#include "audio/product/AudioProcessor.h"
#include "product/editor/main/AudioEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    lullspan::AudioEditor::install();
    return new lullspan::AudioProcessor();
}
