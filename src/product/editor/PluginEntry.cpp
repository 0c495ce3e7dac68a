#include "audio/product/AudioProcessor.h"
#include "product/editor/domain/EditorDomain.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    lullspan::EditorDomain::install();
    return new lullspan::AudioProcessor();
}
