#include "audio/product/AudioProcessor.h"
#include "core/util/MessageThreadExclusion.h"
#include "product/editor/main/AudioEditor.h"

// Hosts create plug-ins on threads of their own while the plug-in's message
// loop runs timers of other instances: the message thread stands still
// until the new processor is complete.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    const lullspan::ScopedMessageThreadExclusion exclusion;
    lullspan::AudioEditor::install();
    return new lullspan::AudioProcessor();
}
