#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace lullspan::test
{
// No "xdg-open" on PATH for the test's lifetime: the link opener cannot
// start a browser, as on a system without one.
class NoBrowser
{
public:
    NoBrowser()
    {
        const char* old = std::getenv ("PATH");
        oldPath = old != nullptr ? old : "";
        ::setenv ("PATH", "/nonexistent-lullspan-dir", 1);
    }

    ~NoBrowser() { ::setenv ("PATH", oldPath.toRawUTF8(), 1); }

    NoBrowser (const NoBrowser&) = delete;
    NoBrowser& operator= (const NoBrowser&) = delete;

private:
    juce::String oldPath;
};
} // namespace lullspan::test
