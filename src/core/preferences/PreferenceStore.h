#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>

namespace lullspan
{
// The per-user preference store of one application id: a properties file in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
//
// One store exists per file and process, shared by every plug-in instance of
// the process. Other stores of the same file (a second copy of the code in
// one host) and other host processes may write it at once: a write takes a
// process-wide lock of the file, then an inter-process file lock, reloads the
// file, changes the one key and writes the whole file back by atomic
// replacement before the locks are released, so no writer drops another's
// keys. A read answers from memory and reloads first when the file on disk
// has changed.
class PreferenceStore
{
public:
    // The store of the application id's file under the current configuration
    // folder. The application id is made a legal file name first.
    static PreferenceStore& forApplication (const juce::String& applicationId);

    // $XDG_CONFIG_HOME when it is set to an absolute path, else ~/.config.
    static juce::File getConfigFolder();

    // Where the values of an application id are kept.
    static juce::File getFileFor (const juce::String& applicationId);

    // The value filed under the key, or an empty text.
    juce::String read (const juce::String& key);

    // Files the value under the key and writes the file at once. False when
    // the key is empty or the file could not be locked, read or written; the
    // file is then left as it was.
    bool write (const juce::String& key, const juce::String& value);

    const juce::File& getFile() const noexcept { return file; }

    // A store of its own over the file. Code uses forApplication; a second
    // store of the same file (as a second copy of the plug-in's code loaded
    // into one host would have) stays consistent with the first.
    explicit PreferenceStore (const juce::File& storeFile);

    PreferenceStore (const PreferenceStore&) = delete;
    PreferenceStore& operator= (const PreferenceStore&) = delete;

private:

    // Identity and state of the file on disk; a change means another writer.
    struct FileSignature
    {
        bool exists = false;
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;

        bool operator== (const FileSignature& other) const noexcept;
    };

    FileSignature readSignature() const;
    void reloadIfChanged();
    void takeValues (const juce::StringPairArray& fileValues);

    const juce::File file;
    const juce::File lockFile;
    std::mutex mutex;
    std::map<juce::String, juce::String> values;
    FileSignature loadedSignature;
    bool loaded = false;
};
} // namespace lullspan
