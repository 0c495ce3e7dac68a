#pragma once

#include <cstddef>

namespace lullspan
{

/** Bounds applied to every state document read from outside input (host
    chunks, preset files).

    A genuine document is a few kilobytes with a tree three levels deep; the
    bounds leave generous room above that while keeping a hostile chunk from
    allocating gigabytes, recursing without end or inflating without limit.
*/
struct DocumentLimits
{
    /** Largest number of bytes a container may inflate to, and largest
        document a reader accepts. */
    size_t maxDocumentBytes = 16u * 1024u * 1024u;

    /** How many containers may be nested ("#zip#" holding "#zipFile#" ...). */
    int maxContainerDepth = 4;

    /** Deepest node nesting of a tree (the root is level 1). */
    int maxTreeDepth = 64;

    /** Largest number of items in one tree: nodes, properties and array
        elements counted together. */
    int maxTreeItems = 65536;

    /** Largest number of properties (XML attributes) of one node. */
    int maxPropertiesPerNode = 1024;

    /** Deepest nesting of array values inside one property. */
    int maxValueDepth = 16;
};

} // namespace lullspan
