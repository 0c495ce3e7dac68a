#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{
class TypeDescriptor;

// A document tree handed to type versions and their converters, together
// with the tree codec that decodes it. The codec provides the implementation.
class ValueTreeAccessor
{
public:
    virtual ~ValueTreeAccessor() = default;

    // The tree being decoded; converters may change it in place.
    virtual juce::ValueTree& getTree() = 0;

    // Decodes the current tree into object as descriptor describes it.
    virtual void decodeTree (const TypeDescriptor& descriptor, void* object) = 0;
};
} // namespace lullspan
