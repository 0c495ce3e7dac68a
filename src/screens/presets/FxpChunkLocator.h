#pragma once

#include <cstddef>

namespace lullspan
{
class AbstractDocumentConverterWrapper;

// Where the state document of a preset file's bytes starts.
struct FxpChunk
{
    enum class Outcome
    {
        Accepted,
        Rejected, // no size field describes a known chunk
        Truncated // shorter than a preset file, or than the chunk a consistent header announces
    };

    Outcome outcome = Outcome::Rejected;

    // Accepted: the chunk runs from here to the end of the bytes, trailing
    // bytes after the announced chunk included.
    size_t offset = 0;
};

// Finds the chunk of a preset file. The file must be at least 170 bytes
// long. The size field at 156 (this product's header) and then the one at
// 56 (the single-program variant) are tried; a position counts when the
// byte size at offset 4 says the chunk runs from the field to the end of
// the described file, when that chunk lies inside the bytes, and when the
// chunk starts with a container marker ("#zip#", "#zipFile#", "<?xml") or
// has the size of a legacy program or bank record of a version the
// converter knows. The magic words, the plug-in identifier and version and
// the program count are not looked at. Sizes are read as unsigned and
// compared in 64 bits, so no header value can overflow or point outside.
FxpChunk locateFxpChunk (const void* data, size_t size, const AbstractDocumentConverterWrapper& converter);
} // namespace lullspan
