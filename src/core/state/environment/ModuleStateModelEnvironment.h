#pragma once

#include "core/services/Service.h"
#include "core/state/environment/MultiStateModelEnvironment.h"

#include <memory>

namespace lullspan
{
class FilePathManager;
class StateModel;
class StateModelTreeTargetProvider;

// A domain's environment ("audio", "ui", or a load's requester name): the
// numbering first, the shared file paths second, then whatever the domain
// adds (its dispatcher's environment).
class ModuleStateModelEnvironment final : public MultiStateModelEnvironment, public Service
{
public:
    // Owns a new target provider of that name, then lists the shared
    // file-path manager without owning it.
    ModuleStateModelEnvironment (const juce::String& name, FilePathManager& filePaths);
    ~ModuleStateModelEnvironment() override;

    // Walks the tree of root (known by the member name "state"), parents
    // before children; every environment sees every node.
    void attachStateModel (StateModel& root);

    StateModelTreeTargetProvider& getTargetProvider() const noexcept { return *targetProvider; }

    // The number of nodes attached so far.
    int getNodeCount() const noexcept;

private:
    StateModelTreeTargetProvider* targetProvider;
};

// Makes the module environments of one instance; a shared service.
class ModuleStateModelEnvironmentFactory final : public Service
{
public:
    explicit ModuleStateModelEnvironmentFactory (FilePathManager& filePaths) noexcept : filePathManager (filePaths) {}

    std::unique_ptr<ModuleStateModelEnvironment> createEnvironment (const juce::String& name) const;

    FilePathManager& getFilePathManager() const noexcept { return filePathManager; }

private:
    FilePathManager& filePathManager;
};
} // namespace lullspan
