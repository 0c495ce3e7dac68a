/*
 * Gives JUCE's plug-in wrappers a new product processor for each instance.
 */
#include "audio/product/AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new lullspan::AudioProcessor();
}
