/*
 * Fans each node out to a list of environments, some owned and some only referenced, kept in one
 * visit order.
 */
#include "core/state/environment/MultiStateModelEnvironment.h"

namespace lullspan
{
MultiStateModelEnvironment::~MultiStateModelEnvironment()
{
    // Owned environments go last added first.
    while (! ownedEnvironments.empty())
        ownedEnvironments.pop_back();
}

StateModelEnvironment& MultiStateModelEnvironment::addEnvironment (std::unique_ptr<StateModelEnvironment> environment)
{
    jassert (environment != nullptr);
    auto& added = *environment;
    // The raw pointer goes into the visit list before ownership moves, and it stays valid until
    // the owning vector is destroyed.
    environments.push_back (&added);
    ownedEnvironments.push_back (std::move (environment));
    return added;
}

StateModelEnvironment& MultiStateModelEnvironment::addEnvironmentRef (StateModelEnvironment& environment)
{
    environments.push_back (&environment);
    return environment;
}

void MultiStateModelEnvironment::visit (StateModel& node, const juce::String& memberName, Context& context)
{
    // Add order is visit order, so numbering added first runs before environments that read node
    // indices.
    for (auto* environment : environments)
        environment->visit (node, memberName, context);
}
} // namespace lullspan
