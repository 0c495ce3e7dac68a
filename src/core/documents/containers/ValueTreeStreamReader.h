#pragma once

#include "core/documents/containers/DocumentLimits.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

/** Reads the binary stream form that juce::ValueTree::writeToStream writes,
    without trusting the data.

    juce::ValueTree::readFromStream takes counts and lengths from the stream
    as they come, so a damaged or hostile chunk can make it allocate
    gigabytes or recurse until the stack runs out. This reader accepts the
    same bytes but checks every count against the bytes actually left,
    bounds depth and node count by DocumentLimits, requires valid UTF-8 in
    every text and refuses anything truncated instead of returning half a
    tree. Bytes after a complete tree are ignored, as JUCE does.
*/
class ValueTreeStreamReader
{
public:
    explicit ValueTreeStreamReader (DocumentLimits limitsToUse = {});

    /** Reads one tree from the start of the data. On success the tree is
        valid; on failure it is invalid and the result says why. */
    juce::Result read (const void* data, size_t numBytes, juce::ValueTree& tree) const;

private:
    DocumentLimits limits;
};

} // namespace lullspan
