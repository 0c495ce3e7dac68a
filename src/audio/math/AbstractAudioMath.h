#pragma once

#include "core/services/Service.h"

namespace lullspan
{
// Base of the shared services that keep constants derived from the sample
// rate for a family of audio blocks.
class AbstractAudioMath : public Service
{
public:
    ~AbstractAudioMath() override = default;
};
} // namespace lullspan
