#pragma once

#include "core/services/Service.h"
#include "online/WebThread.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>

namespace lullspan
{
class Preferences;

// The worker "UpdateCheck": asks the maker's web service for an update
// message at most once per plug-in instance, when its first editor is set up,
// and only when enough time has passed since the last check of any instance
// (two days after a check that worked, 30 minutes after one that failed).
// A new message is stored in the preferences and announced with the action
// event EventId::UpdateMessage.
class UpdateCheck : public WebThread, public Service
{
public:
    static constexpr juce::int64 intervalAfterSuccessSeconds = 172800;
    static constexpr juce::int64 intervalAfterFailureSeconds = 1800;

    // Takes the shared "Preferences" and "EventFactory" and reads the last
    // stored message.
    explicit UpdateCheck (const ServiceProvider& serviceProvider);
    ~UpdateCheck() override;

    void work() override;

    // The last stored and announced message (empty when there is none).
    // Safe from any thread.
    juce::String getLastMessage() const;

    // Set by the editor's set-up when it starts the worker; the worker runs
    // once per instance.
    bool started = false;

    // The clock of the interval test, seconds since 1970 UTC. Replaceable so
    // that the timing rules can be checked without waiting days.
    void setClock (std::function<juce::int64()> secondsSinceEpoch) { clock = std::move (secondsSinceEpoch); }

private:
    juce::int64 currentSeconds() const;

    Preferences* preferences;
    // Kept by value: the job may still run while the instance's services go.
    const juce::String applicationId;
    mutable std::mutex lastMessageMutex;
    juce::String lastMessage;
    std::function<juce::int64()> clock;
};
} // namespace lullspan
