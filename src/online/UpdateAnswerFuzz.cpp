#include "online/UpdateAnswerFuzz.h"

#include "online/Base64Url.h"
#include "online/UpdateAnswer.h"

#include <cstring>
#include <string>

namespace lullspan
{
int fuzzUpdateAnswer (const std::uint8_t* data, std::size_t size)
{
    const auto answer = decodeUpdateAnswer (data, size);

    // Only the three statuses the service speaks carry a text.
    const bool carriesText = answer.kind == UpdateAnswer::Kind::ok || answer.kind == UpdateAnswer::Kind::hold
                             || answer.kind == UpdateAnswer::Kind::serverError;
    if (! carriesText && answer.text.isNotEmpty())
        __builtin_trap();

    // Whatever bytes are encoded come back unchanged.
    const auto encoded = base64UrlEncode (data, (unsigned) size);
    const auto decoded = base64UrlDecode (encoded.toRawUTF8());
    if (decoded.size() != size || (size > 0 && std::memcmp (decoded.data(), data, size) != 0))
        __builtin_trap();

    // The decoder accepts any text, alphabet or not.
    const std::string text (reinterpret_cast<const char*> (data), size);
    (void) base64UrlDecode (text.c_str());

    return 0;
}
} // namespace lullspan
