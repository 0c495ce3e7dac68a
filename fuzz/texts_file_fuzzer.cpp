// libFuzzer entry for texts files: any bytes, as a user's texts file.
#include "testkit/fuzz/TextsFileFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto problem = lullspan::fuzz::runTextsFileInput (data, size);

    if (! problem.empty())
    {
        std::fprintf (stderr, "texts file check failed: %s\n", problem.c_str());
        std::abort();
    }

    return 0;
}
