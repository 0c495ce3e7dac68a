#pragma once

#include <juce_core/juce_core.h>

namespace lullspan::test
{
// Answer bodies as the update service writes them: one character, the
// base64url zlib stream of the payload, a line feed, the base64url MD5 of the
// payload.
juce::MemoryBlock makeAnswerBody (const juce::String& payload, bool zeroAfterPayload = false);

// The same with a digest of other bytes.
juce::MemoryBlock makeAnswerBodyWithDigestOf (const juce::String& payload, const juce::String& digestedText);

// The inflated bytes of a request's "data2" field.
juce::MemoryBlock requestBytesOf (const juce::String& data2);

// The request text carried by a request's "data2" field, or empty when it
// does not inflate or lacks its terminating zero byte.
juce::String requestTextOf (const juce::String& data2);
} // namespace lullspan::test
