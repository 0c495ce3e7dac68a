#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProvider.h"

#include <juce_core/juce_core.h>

namespace lullspan
{

/** What one load or write shares among its encoders and decoders: the
    service provider the state types may look services up in, and the
    decoder's error lines in the order they were met.

    Most lines leave a usable state behind (a member that is missing keeps
    its default, one of another type takes its zero value), so the load goes
    on and reports them. A line added as damage marks what no writer
    produces, such as a value that is no finite number: nothing of such a
    document may be taken. */
class ValueTreeTranscoderSettings : public Service
{
public:
    explicit ValueTreeTranscoderSettings (ServiceProvider providerToUse);
    ~ValueTreeTranscoderSettings() override;

    ValueTreeTranscoderSettings (const ValueTreeTranscoderSettings&) = delete;
    ValueTreeTranscoderSettings& operator= (const ValueTreeTranscoderSettings&) = delete;

    ServiceProvider* getServiceProvider() noexcept { return &provider; }

    /** Registers these settings as "ValueTreeTranscoderSettings" in domain 0
        of their own provider, where the state types being transcoded can
        find them. The registration ends with the settings. */
    void registerInProvider();

    void addMessage (const juce::String& line) { messages.add (line); }

    /** Adds the line and marks the document as damaged. */
    void addDamage (const juce::String& line)
    {
        messages.add (line);
        damaged = true;
    }

    const juce::StringArray& getMessages() const noexcept { return messages; }
    bool isDamaged() const noexcept { return damaged; }

private:
    ServiceProvider provider;
    juce::StringArray messages;
    bool registered = false;
    bool damaged = false;
};

} // namespace lullspan
