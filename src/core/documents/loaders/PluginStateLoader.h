#pragma once

#include "core/state/metadata/LoadingRequester.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace lullspan
{

class ModuleStateModelEnvironment;
class PluginStateBase;
class ServiceProvider;

/** Turns a chunk of bytes into a new plug-in state. The state transmitter
    asks its loaders in order; the first that accepts a chunk loads it. */
class PluginStateLoader
{
public:
    /** A chunk to load. The bytes are not owned and may come from anywhere:
        loaders treat them as untrusted. */
    struct Request
    {
        const void* data = nullptr;
        int32_t size = 0;
        juce::String programName;
        LoadingRequester requester = LoadingRequester::Default;
        std::shared_ptr<ServiceProvider> provider;

        /** How many containers enclose this chunk; bounded so that
            containers nested inside each other cannot recurse without end. */
        int containerDepth = 0;

        bool hasData() const noexcept { return data != nullptr && size > 0; }
    };

    /** The outcome of a load. */
    struct Result
    {
        Result() = default;
        Result (const Result&) = default;
        Result& operator= (const Result&) = default;
        virtual ~Result() = default;

        bool ok = false;
        juce::String message;
        juce::StringArray errors;
        juce::StringArray warnings;
        std::shared_ptr<PluginStateBase> state;
        std::shared_ptr<ModuleStateModelEnvironment> environment;
        std::shared_ptr<ServiceProvider> provider;

        /** The document was written by a version of the product that this
            one cannot read (as opposed to damaged or foreign data). */
        bool unsupportedVersion = false;

        /** The decoder met damage that no writer produces (see
            ValueTreeTranscoderSettings::addDamage). Such a result is
            refused whole; other decoding lines still load the state. */
        bool damaged = false;
    };

    virtual ~PluginStateLoader() = default;

    virtual bool canLoad (const Request& request) = 0;
    virtual Result load (const Request& request) = 0;
};

} // namespace lullspan
