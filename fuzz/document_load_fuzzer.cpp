// libFuzzer entry: arbitrary bytes as a state document chunk.
#include "testkit/fuzz/DocumentLoadFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // An empty result means the chunk passed; any text describes the problem.
    const auto problem = lullspan::fuzz::checkDocumentLoad (data, size);

    if (problem.isNotEmpty())
    {
        std::fprintf (stderr, "Document load: %s\n", problem.toRawUTF8());
        // Aborting makes libFuzzer keep this input as a crashing case.
        std::abort();
    }

    return 0;
}
