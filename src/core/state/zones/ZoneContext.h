#pragma once

namespace lullspan
{
class Disposer;

// The domain a node lives in and who disposes of objects there.
// Kinds: 1 local (no dispatched copy), 2 audio, 3 message.
class ZoneContext
{
public:
    virtual ~ZoneContext() = default;

    virtual int getKind() const = 0;
    virtual Disposer& getDisposer() = 0;
};
} // namespace lullspan
