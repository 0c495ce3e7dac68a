#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace lullspan
{
// Event ids used in the system.
struct EventId
{
    enum : std::int32_t
    {
        Message = 1,          // a text for the user
        Error = 2,            // an error or warning text
        Released = 3,         // audio resources released
        Prepared = 4,         // prepared for playing
        PlaybackStarted = 5,  // the host started playing
        PlaybackStopped = 6,  // the host stopped playing
        UpdateMessage = 8,    // the update check stored a new message
        ShowNotification = 9, // intValue: the notification id
        HideNotification = 10 // intValue: the notification id
    };
};

// A small typed notification: a kind, an event id and a payload.
class Event
{
public:
    enum Kind : std::int32_t
    {
        ActionKind = 1,
        IntKind = 2,
        TextKind = 3
    };

    Event (std::int32_t eventKind, std::int32_t eventId) noexcept : kind (eventKind), id (eventId) {}
    Event (const Event&) = default;
    Event& operator= (const Event&) = default;
    virtual ~Event() = default;

    virtual int intValue() const { return 0; }
    virtual bool flag() const { return false; }
    virtual int secondIntValue() const { return 0; }
    virtual juce::String text() const { return {}; }

    std::int32_t kind;
    std::int32_t id;
};

class ActionEvent : public Event
{
public:
    explicit ActionEvent (std::int32_t eventId = 0) noexcept : Event (ActionKind, eventId) {}
};

class IntEvent : public Event
{
public:
    explicit IntEvent (std::int32_t eventId = 0, int value = 0, int secondValue = 0, bool flagValue = false) noexcept
        : Event (IntKind, eventId), intPayload (value), secondIntPayload (secondValue), flagPayload (flagValue)
    {
    }

    int intValue() const override { return intPayload; }
    int secondIntValue() const override { return secondIntPayload; }
    bool flag() const override { return flagPayload; }

    std::int32_t intPayload;
    std::int32_t secondIntPayload;
    bool flagPayload;
};

class StringEvent : public Event
{
public:
    explicit StringEvent (std::int32_t eventId = 0, juce::String value = {}) noexcept
        : Event (TextKind, eventId), textPayload (std::move (value))
    {
    }

    juce::String text() const override { return textPayload; }

    juce::String textPayload;
};
} // namespace lullspan
