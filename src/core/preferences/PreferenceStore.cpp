#include "core/preferences/PreferenceStore.h"

#include "core/preferences/PreferenceFileReader.h"

#include "texts/Utf8.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lullspan
{
namespace
{
// How long a writer waits for another process to finish its write.
constexpr int lockTimeoutMs = 5000;

juce::PropertiesFile::Options storeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "preferences";
    options.ignoreCaseOfKeyNames = false;
    // Saved explicitly, under the lock, never from a timer or at destruction.
    options.millisecondsBeforeSaving = -1;
    // The binary layout keeps every text exactly; the XML layout would
    // reformat a value that happens to look like XML.
    options.storageFormat = juce::PropertiesFile::storeAsBinary;
    return options;
}

// Creates the folder and its parents. Another writer may create any of them
// at the same moment; a folder that exists afterwards is success, whoever
// made it (juce::File::createDirectory fails when it loses that race).
bool ensureFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    const auto parent = folder.getParentDirectory();
    if (parent == folder || ! ensureFolder (parent))
        return false;

    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0777) == 0 || folder.isDirectory();
}

// One mutex per preferences file for the whole process, whichever store
// writes it: writers in one process never rely on the file lock alone (on
// some file systems flock is per process and would let them through).
std::mutex& processLockFor (const juce::File& file)
{
    static std::mutex registryMutex;
    static std::map<juce::String, std::unique_ptr<std::mutex>> locks;

    const std::lock_guard<std::mutex> guard (registryMutex);
    auto& lock = locks[file.getFullPathName()];
    if (lock == nullptr)
        lock = std::make_unique<std::mutex>();
    return *lock;
}

// Serialises writers of one preferences file across processes: an flock on a
// lock file beside it. The lock belongs to the open file, and the lock file
// lives and goes with the user's folder (JUCE's InterProcessLock keeps its
// files in a shared temporary folder).
class ScopedFileLock
{
public:
    explicit ScopedFileLock (const juce::File& lockFile)
    {
        if (! ensureFolder (lockFile.getParentDirectory()))
            return;

        handle = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (handle < 0)
            return;

        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) lockTimeoutMs;
        for (;;)
        {
            if (::flock (handle, LOCK_EX | LOCK_NB) == 0)
            {
                locked = true;
                return;
            }
            if ((errno != EWOULDBLOCK && errno != EINTR) || juce::Time::getMillisecondCounter() > deadline)
                return;
            juce::Thread::sleep (2);
        }
    }

    ~ScopedFileLock()
    {
        if (handle >= 0)
            ::close (handle); // also releases the lock
    }

    bool isLocked() const noexcept { return locked; }

    ScopedFileLock (const ScopedFileLock&) = delete;
    ScopedFileLock& operator= (const ScopedFileLock&) = delete;

private:
    int handle = -1;
    bool locked = false;
};
} // namespace

bool PreferenceStore::FileSignature::operator== (const FileSignature& other) const noexcept
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
           && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
}

juce::File PreferenceStore::getConfigFolder()
{
    const char* variable = std::getenv ("XDG_CONFIG_HOME");
    const auto xdg = variable != nullptr ? decodeUtf8 (variable, std::strlen (variable)) : juce::String();

    // The base-directory rules ignore a relative path.
    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    return juce::File ("~/.config");
}

juce::File PreferenceStore::getFileFor (const juce::String& applicationId)
{
    auto name = juce::File::createLegalFileName (applicationId).trim();
    if (name.isEmpty() || name.containsOnly ("."))
        name = "unnamed";

    return getConfigFolder().getChildFile (name).getChildFile ("preferences.settings");
}

PreferenceStore& PreferenceStore::forApplication (const juce::String& applicationId)
{
    // Stores live until process exit: instances keep no pointers to them and
    // the values stay cached for the next instance.
    static std::mutex registryMutex;
    static std::map<juce::String, std::unique_ptr<PreferenceStore>> registry;

    const auto storeFile = getFileFor (applicationId);
    const std::lock_guard<std::mutex> guard (registryMutex);

    auto& store = registry[storeFile.getFullPathName()];
    if (store == nullptr)
        store = std::make_unique<PreferenceStore> (storeFile);
    return *store;
}

PreferenceStore::PreferenceStore (const juce::File& storeFile)
    : file (storeFile), lockFile (storeFile.withFileExtension ("lock"))
{
}

PreferenceStore::FileSignature PreferenceStore::readSignature() const
{
    FileSignature signature;
    struct stat info {};

    if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0)
    {
        signature.exists = true;
        signature.device = (std::uint64_t) info.st_dev;
        signature.inode = (std::uint64_t) info.st_ino;
        signature.size = (std::int64_t) info.st_size;
        signature.modifiedSeconds = (std::int64_t) info.st_mtim.tv_sec;
        signature.modifiedNanoseconds = (std::int64_t) info.st_mtim.tv_nsec;
    }

    return signature;
}

void PreferenceStore::takeValues (const juce::StringPairArray& fileValues)
{
    values.clear();
    for (int i = 0; i < fileValues.size(); ++i)
        values[fileValues.getAllKeys()[i]] = fileValues.getAllValues()[i];
}

void PreferenceStore::reloadIfChanged()
{
    // Writers replace the file atomically, so a read needs no lock. The
    // signature is taken before loading: a file replaced in between is simply
    // loaded again at the next read.
    const auto signature = readSignature();
    if (loaded && signature == loadedSignature)
        return;

    takeValues (readPreferenceFile (file));

    loadedSignature = signature;
    loaded = true;
}

juce::String PreferenceStore::read (const juce::String& key)
{
    const std::lock_guard<std::mutex> guard (mutex);
    reloadIfChanged();

    const auto it = values.find (key);
    return it == values.end() ? juce::String() : it->second;
}

bool PreferenceStore::write (const juce::String& key, const juce::String& value)
{
    if (key.isEmpty())
        return false;

    // Process first, then other processes: the file lock is only ever waited
    // for by one thread of this process.
    const std::lock_guard<std::mutex> processGuard (processLockFor (file));
    const std::lock_guard<std::mutex> guard (mutex);
    const ScopedFileLock lock (lockFile);

    if (! lock.isLocked())
        return false;

    // A file that exists but cannot be read would come back holding only
    // this key; leave it alone rather than lose the other values.
    if (file.exists() && ! juce::FileInputStream (file).openedOk())
        return false;

    // The other values come from the raw bytes, so that a malformed one is
    // written back as replacement characters rather than cut short.
    const auto current = readPreferenceFile (file);
    juce::PropertiesFile properties (file, storeOptions());
    // Set through the plain property list: PropertySet::setValue would also
    // post a change message to the message thread, which nobody listens to.
    auto& all = properties.getAllProperties();
    const bool damaged = all != current;
    all = current;
    const bool changed = damaged || ! all.containsKey (key) || all[key] != value;
    all.set (key, value);

    bool ok = true;
    if (changed || ! file.existsAsFile())
        ok = properties.save();

    // Nothing may be written later from a stale copy.
    properties.setNeedsToBeSaved (false);

    if (ok)
    {
        takeValues (properties.getAllProperties());
        loadedSignature = readSignature();
        loaded = true;
    }
    else
    {
        loaded = false;
    }

    return ok;
}
} // namespace lullspan
