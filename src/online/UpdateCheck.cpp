/*
 * Runs the periodic update check on a worker thread. It reads the time and outcome of the last
 * check from the shared preferences and skips when the interval has not passed. Otherwise it
 * records the new time before the exchange, then stores and announces a message that differs from
 * the last one. lastMessage is shared with other threads through getLastMessage under
 * lastMessageMutex, and a replaceable clock drives the interval test.
 */
#include "online/UpdateCheck.h"

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"

#include <limits>

namespace lullspan
{
namespace
{
// The leading decimal digits after an optional sign; 0 when the text starts
// with anything else. Saturates instead of overflowing.
juce::int64 parseSeconds (const juce::String& text)
{
    auto p = text.getCharPointer();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 value = 0;
    while (*p >= '0' && *p <= '9')
    {
        const auto digit = (juce::int64) (*p - '0');
        // value * 10 + digit exceeds the maximum exactly when value > (max - digit) / 10 in
        // integer division, so a 20-digit number saturates instead of wrapping.
        if (value > (std::numeric_limits<juce::int64>::max() - digit) / 10)
            return negative ? std::numeric_limits<juce::int64>::min() : std::numeric_limits<juce::int64>::max();
        value = value * 10 + digit;
        ++p;
    }
    // For example "42s" gives 42, "-7" gives -7, and "x1" or "" give 0.
    return negative ? -value : value;
}
} // namespace

// preferences feeds applicationId, and applicationId feeds lastMessage, so these members must stay
// declared in that order.
UpdateCheck::UpdateCheck (const ServiceProvider& serviceProvider)
    : WebThread (serviceProvider, "UpdateCheck"),
      preferences (serviceProvider.getService<Preferences> (ServiceDomain::Shared, "Preferences")),
      applicationId (preferences->getApplicationId()),
      lastMessage (Preferences::readString (applicationId, PreferenceKeys::lastUpdateCheckMessage))
{
}

UpdateCheck::~UpdateCheck()
{
    // 35 seconds: the connection timeout plus a margin, so a request blocked in connect can end
    // before the members go.
    stop (connectionTimeoutMs + 5000);
}

juce::String UpdateCheck::getLastMessage() const
{
    const std::lock_guard<std::mutex> lock (lastMessageMutex);
    return lastMessage;
}

juce::int64 UpdateCheck::currentSeconds() const
{
    if (clock)
        return clock();
    // Whole seconds since 1970, rounded toward zero.
    return juce::Time::currentTimeMillis() / 1000;
}

void UpdateCheck::work()
{
    // An empty or unreadable time counts as never.
    const auto last = parseSeconds (Preferences::readString (applicationId, PreferenceKeys::lastUpdateCheck));
    const bool worked = Preferences::readString (applicationId, PreferenceKeys::lastUpdateCheckWorked) == "Y";
    const auto current = currentSeconds();

    // now - last < interval, written so that no stored time can overflow it.
    const auto interval = worked ? intervalAfterSuccessSeconds : intervalAfterFailureSeconds;
    // After a success stored at 1,000,000, a check at 1,100,000 skips because 1,000,000 >
    // 1,100,000 - 172,800; a stored 0 makes any real current time pass.
    if (last > current - interval)
        return;

    // Written before the exchange, so that instances checking a moment later
    // skip.
    Preferences::writeString (applicationId, PreferenceKeys::lastUpdateCheck, juce::String (current));

    const auto result = performAction ("check_for_update", {});

    // A cancelled exchange leaves the outcome flag as it was, so the next check uses the earlier
    // interval.
    if (result.status == Status::Cancelled)
        return;

    Preferences::writeString (applicationId, PreferenceKeys::lastUpdateCheckWorked,
                              result.status == Status::Ok ? "Y" : "N");

    // The error was recorded as "N" above, so the next attempt comes after 30 minutes; only Ok
    // continues past here.
    if (result.status == Status::Error)
        return;

    {
        const std::lock_guard<std::mutex> lock (lastMessageMutex);
        // An unchanged message or an exiting worker neither stores nor announces anything; the
        // lock is released before the preference write and the event post.
        if (result.message == lastMessage || shouldExit())
            return;
        lastMessage = result.message;
    }

    Preferences::writeString (applicationId, PreferenceKeys::lastUpdateCheckMessage, result.message);
    eventFactory->post (ActionEvent (EventId::UpdateMessage));
}
} // namespace lullspan
