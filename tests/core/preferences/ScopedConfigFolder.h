#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <unistd.h>

namespace lullspan::test
{
// Points $XDG_CONFIG_HOME at a fresh temporary folder for its lifetime, so
// that preference tests never touch the user's configuration, then restores
// the previous value and deletes the folder.
class ScopedConfigFolder
{
public:
    ScopedConfigFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("lullspan-config-" + juce::String ((int) ::getpid()) + "-"
                                     + juce::String::toHexString (juce::Random().nextInt64())))
    {
        folder.createDirectory();
        if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
        {
            hadPrevious = true;
            previous = old;
        }
        ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedConfigFolder()
    {
        if (hadPrevious)
            ::setenv ("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    ScopedConfigFolder (const ScopedConfigFolder&) = delete;
    ScopedConfigFolder& operator= (const ScopedConfigFolder&) = delete;

private:
    juce::File folder;
    juce::String previous;
    bool hadPrevious = false;
};
} // namespace lullspan::test
