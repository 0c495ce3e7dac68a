#pragma once

#include "online/WebParameters.h"

namespace lullspan
{
// The JSON text of one request to the update service: "action", then the
// request parameters, then the product information, every value a string.
// A later name replaces the value of an earlier one in its first position.
// The text is pure ASCII in the JSON writer's multi-line layout.
juce::String writeUpdateRequestText (const juce::String& action,
                                     const WebParameters& parameters,
                                     const WebParameters& productInformation);

// The form fields that carry a request text: "crc1", the base64url MD5
// digest of the text, and "data2", the base64url zlib stream (level 9) of the
// text followed by one zero byte.
WebParameters makeUpdateRequestForm (const juce::String& requestText);
} // namespace lullspan
