#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProvider.h"
#include "online/ReportableEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
// What the screens know of the editor window they are shown in. The editor
// registers itself under this type as "AudioEditorBase" in the editor
// domain once its view stands.
class EditorFrame : public Service, public ReportableEditor
{
public:
    // The editor's size at 100 %; the screens are laid out in it and the
    // zoom scales them.
    virtual juce::Point<int> getDefaultSize() const = 0;

    // The instance's registry, which outlives the editor.
    virtual const ServiceProvider& getEditorServices() const = 0;
};
} // namespace lullspan
