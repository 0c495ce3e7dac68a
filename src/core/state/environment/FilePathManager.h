#pragma once

#include "core/services/Service.h"
#include "core/state/environment/StateModelEnvironment.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// A node that carries the path of a file known by a key (its class sets
// StateModel::filePathFlag in getFlags).
class FilePathStateModel
{
public:
    virtual ~FilePathStateModel() = default;

    virtual juce::String getFileKey() const = 0;
    virtual void setFilePath (const juce::String& path) = 0;
};

// Gives every file-carrying node of an attached tree the path known for its
// key. A node whose key is not known keeps its path.
class FilePathManager final : public StateModelEnvironment, public Service
{
public:
    void visit (StateModel& node, const juce::String& memberName, Context& context) override;

    void setPath (const juce::String& key, const juce::String& path) { paths.set (key, path); }
    bool hasPath (const juce::String& key) const { return paths.contains (key); }

private:
    juce::HashMap<juce::String, juce::String> paths;
};
} // namespace lullspan
