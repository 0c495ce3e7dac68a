#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
// What the system-information report reads of the plug-in's editor. The
// editor registered as "AudioEditorBase" in the editor domain implements it.
class ReportableEditor
{
public:
    virtual ~ReportableEditor() = default;

    // The current zoom step as a whole percentage (100 at the default size).
    virtual int getZoomPercent() const = 0;

    // The scale factor the host set for the editor (1.0 for 100 %).
    virtual float getHostScaleFactor() const = 0;

    // The editor's top-level component.
    virtual juce::Component& getEditorComponent() = 0;
};
} // namespace lullspan
