#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace lullspan::test
{
// A stand-in "xdg-open" first on PATH for the test's lifetime. Each run
// writes its argument count and arguments, NUL-separated, to a file of its
// own, so tests see exactly the argument vector a browser would get.
class StubBrowser
{
public:
    StubBrowser()
    {
        dir.createDirectory();
        auto script = dir.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\n"
                                "out=\"$LULLSPAN_STUB_BROWSER_DIR/run.$$\"\n"
                                "printf '%s\\0' \"$#\" \"$@\" > \"$out.part\"\n"
                                "mv \"$out.part\" \"$out.done\"\n",
                                false, false, "\n");
        script.setExecutePermission (true);

        const char* old = std::getenv ("PATH");
        oldPath = old != nullptr ? old : "";
        ::setenv ("PATH", (dir.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
        ::setenv ("LULLSPAN_STUB_BROWSER_DIR", dir.getFullPathName().toRawUTF8(), 1);
    }

    ~StubBrowser()
    {
        ::setenv ("PATH", oldPath.toRawUTF8(), 1);
        dir.deleteRecursively();
    }

    // The argument vectors of the runs so far (argv[1] onwards), after
    // waiting up to the timeout for at least `count` runs to finish.
    juce::Array<juce::StringArray> waitForRuns (int count, int timeoutMs = 10000) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (finishedRuns().size() < count && juce::Time::getMillisecondCounter() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));

        juce::Array<juce::StringArray> runs;
        for (const auto& file : finishedRuns())
        {
            juce::MemoryBlock data;
            file.loadFileAsData (data);
            juce::StringArray fields;
            const char* p = static_cast<const char*> (data.getData());
            const char* endOfData = p + data.getSize();
            while (p < endOfData)
            {
                const auto* zero = static_cast<const char*> (std::memchr (p, 0, (size_t) (endOfData - p)));
                if (zero == nullptr)
                    break;
                fields.add (juce::String::fromUTF8 (p, (int) (zero - p)));
                p = zero + 1;
            }
            runs.add (fields);
        }
        return runs;
    }

private:
    juce::Array<juce::File> finishedRuns() const
    {
        return dir.findChildFiles (juce::File::findFiles, false, "run.*.done");
    }

    juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("lullspan-stub-browser", "", false);
    juce::String oldPath;
};
} // namespace lullspan::test
