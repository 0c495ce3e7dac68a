#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace lullspan
{
// Base64 with the URL-safe alphabet of RFC 4648 and no "=" padding, as the
// update service speaks it.
juce::String base64UrlEncode (const void* data, unsigned size);

// Decodes up to the first zero byte. Characters are not validated: text
// outside the alphabet decodes to some bytes, which the answer's digest check
// then rejects. A trailing group of one character yields nothing.
std::string base64UrlDecode (const char* text);
} // namespace lullspan
