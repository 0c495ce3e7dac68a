#pragma once

#include "audio/base/AudioClient.h"
#include "audio/ports/StereoBlock.h"

namespace lullspan
{
// A band client that leaves its band as it is.
class Bypass : public AudioClient
{
public:
    Bypass (const ServiceProvider& serviceProvider, StereoBlock& band) : AudioClient (serviceProvider), block (band) {}

    void process (int) override {}
    void reset() override {}

    const StereoBlock& getBlock() const noexcept { return block; }

private:
    StereoBlock& block;
};
} // namespace lullspan
