// libFuzzer entry: arbitrary bytes as the content of a preset file.
#include "testkit/fuzz/FxpReaderFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto problem = lullspan::fuzz::checkFxpRead (data, size);

    if (problem.isNotEmpty())
    {
        std::fprintf (stderr, "Preset file read: %s\n", problem.toRawUTF8());
        std::abort();
    }

    return 0;
}
