#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
/** Where the user texts come from. Every kind other than Inline and File
    reads the built-in texts. */
struct TextSource
{
    enum Kind : int
    {
        Inline = 0,  ///< pathOrText holds the content of a texts file
        File = 1,    ///< pathOrText is the path of a texts file
        BuiltIn = 2  ///< the texts embedded in the plug-in; pathOrText is unused
    };

    int kind = BuiltIn;
    juce::String pathOrText;
};
} // namespace lullspan
