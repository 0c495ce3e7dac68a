#pragma once

namespace lullspan
{
class TipClient;

// Implemented by controls that may carry a tip of their own.
class TipClientHolder
{
public:
    virtual ~TipClientHolder() = default;

    // Null while the control has no tip client.
    virtual TipClient* getTipClient() = 0;
};
} // namespace lullspan
