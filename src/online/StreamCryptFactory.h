#pragma once

#include "core/services/Service.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace lullspan
{
// Shared-domain service "StreamCryptFactory": supplies the key with which
// downloaded files are enciphered. A product that downloads files registers
// one; this product does not.
class StreamCryptFactory : public Service
{
public:
    explicit StreamCryptFactory (std::function<juce::int64()> keySource = {}) : keyFunction (std::move (keySource)) {}

    std::function<juce::int64()> keyFunction;
};
} // namespace lullspan
