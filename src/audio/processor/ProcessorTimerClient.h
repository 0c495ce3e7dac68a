#pragma once

namespace lullspan
{
// An editor that animates with the processor's 50 ms timer. The timer calls
// it on the message thread after its queue work, while the editor is the
// processor's active editor.
class ProcessorTimerClient
{
public:
    virtual ~ProcessorTimerClient() = default;

    virtual void processorTimerTick() = 0;
};
} // namespace lullspan
