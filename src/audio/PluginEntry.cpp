#include "audio/PassThroughProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new lullspan::PassThroughProcessor();
}
