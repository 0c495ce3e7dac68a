#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace lullspan
{
// Bounds on what the update service may send. A genuine answer is a few
// hundred bytes; these leave ample room while keeping a hostile or broken
// server from filling memory.
struct UpdateAnswerLimits
{
    static constexpr std::size_t maxBodyBytes = 256 * 1024;
    static constexpr std::size_t maxPayloadBytes = 256 * 1024;
};

// What one answer of the update service says.
struct UpdateAnswer
{
    enum class Kind
    {
        ok,           // the service's message is in text (may be empty)
        hold,         // text holds the id of a pending request to ask for again
        serverError,  // text holds the service's error text
        incomplete,   // a line is missing or empty
        badDigest,    // the digest does not match the payload
        unrecognised, // the payload starts with an unknown status
        oversized     // the body or its inflated payload exceeds the limits
    };

    Kind kind = Kind::incomplete;
    juce::String text;
};

// Decodes an answer body: one character to skip, the base64url zlib stream of
// the payload, a line feed, and the base64url MD5 digest of the payload. The
// payload is the status, a line feed and the message. Any input gives a
// result; none is trusted.
UpdateAnswer decodeUpdateAnswer (const void* body, std::size_t size);
} // namespace lullspan
