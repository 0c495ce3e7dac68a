/*
 * Finds whether a library of a bundle is among the objects loaded into the process:
 * checkLoadedFromBundle records the device and inode of each .so file directly in the bundle, then
 * walks the loaded objects with dl_iterate_phdr, and visit compares each object's file identity
 * against them. Same-named libraries seen before a match are kept for the failure text. On other
 * platforms the check always passes.
 */
#include "app/LoadedBinary.h"

#if JUCE_LINUX || JUCE_BSD
#include <link.h>
#include <sys/stat.h>
#endif

#include <vector>

namespace lullspan::host
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// Device and inode name the file itself, so a match holds whichever path or link it was loaded
// through.
struct FileId
{
    dev_t device;
    ino_t inode;
    bool operator== (const FileId& other) const { return device == other.device && inode == other.inode; }
};

bool idOf (const char* path, FileId& id)
{
    struct stat info
    {
    };
    // The main program's entry from dl_iterate_phdr can have an empty name and is skipped here.
    if (path == nullptr || *path == '\0' || stat (path, &info) != 0)
        return false;
    id = { info.st_dev, info.st_ino };
    return true;
}

struct Search
{
    std::vector<FileId> wanted;    // the bundle's libraries
    juce::StringArray wantedNames; // their file names
    bool found = false;
    juce::StringArray others; // same-named libraries loaded from elsewhere
};

int visit (dl_phdr_info* info, size_t, void* data)
{
    auto& search = *static_cast<Search*> (data);
    FileId id {};
    if (! idOf (info->dlpi_name, id))
        return 0;
    for (const auto& wanted : search.wanted)
        if (wanted == id)
            search.found = true;
    const juce::File loaded (juce::String::fromUTF8 (info->dlpi_name));
    if (! search.found && search.wantedNames.contains (loaded.getFileName()))
        search.others.addIfNotAlreadyThere (loaded.getFullPathName());
    // Zero keeps dl_iterate_phdr going through every loaded object.
    return 0;
}
} // namespace

juce::Result checkLoadedFromBundle (const juce::File& bundle)
{
    Search search;
    // Only the bundle's top level is searched, not its subfolders.
    for (const auto& library : bundle.findChildFiles (juce::File::findFiles, false, "*.so"))
    {
        FileId id {};
        if (idOf (library.getFullPathName().toRawUTF8(), id))
        {
            search.wanted.push_back (id);
            search.wantedNames.add (library.getFileName());
        }
    }
    if (search.wanted.empty())
        return juce::Result::fail (bundle.getFullPathName() + " holds no plug-in library");

    dl_iterate_phdr (visit, &search);
    if (search.found)
        return juce::Result::ok();
    return juce::Result::fail ("the plug-in was not loaded from " + bundle.getFullPathName()
                               + (search.others.isEmpty() ? juce::String()
                                                          : " but from " + search.others.joinIntoString (", "))
                               + "; an installed copy with the same URI (in ~/.lv2 or a system LV2 folder)"
                                 " comes first, remove it or run with another HOME");
}
#else
juce::Result checkLoadedFromBundle (const juce::File&)
{
    return juce::Result::ok();
}
#endif
} // namespace lullspan::host
