/*
 * Assembles a domain's environment from an owned node numbering and a shared file-path manager,
 * then attaches trees by walking them in attach mode. The numbering is added first, so each node
 * already has its index when the file-path manager and any later environments see it. getNodeCount
 * reads the count from that numbering.
 */
#include "core/state/environment/ModuleStateModelEnvironment.h"

#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/StateModelEnvironmentVisitor.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/model/StateModel.h"

namespace lullspan
{
ModuleStateModelEnvironment::ModuleStateModelEnvironment (const juce::String& name, FilePathManager& filePaths)
{
    auto provider = std::make_unique<StateModelTreeTargetProvider> (name);
    targetProvider = provider.get();
    addEnvironment (std::move (provider));
    addEnvironmentRef (filePaths);
}

ModuleStateModelEnvironment::~ModuleStateModelEnvironment() = default;

void ModuleStateModelEnvironment::attachStateModel (StateModel& root)
{
    // The root is entered with a null member descriptor; the visitor's bottom entry makes
    // getParent report null for it.
    StateModelEnvironmentVisitor visitor (*this, attachMode);
    const juce::String rootName ("state");
    visitor.enter (root, rootName, nullptr);
    root.accept (visitor);
    visitor.leave (root, rootName, nullptr);
}

int ModuleStateModelEnvironment::getNodeCount() const noexcept
{
    return targetProvider->getNodeCount();
}

std::unique_ptr<ModuleStateModelEnvironment> ModuleStateModelEnvironmentFactory::createEnvironment (const juce::String& name) const
{
    return std::make_unique<ModuleStateModelEnvironment> (name, filePathManager);
}
} // namespace lullspan
