#pragma once

#include "core/services/Service.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <vector>

namespace lullspan
{
class CallbackPopupMenu;

// The main menu's twelve sections of menu-filling functions
// ("MainMenuBuilder", editor domain): the parts of the editor contribute
// their entries, and the main menu calls every filler of every section, in
// order, each time it opens. Message thread only.
class MainMenuBuilder : public Service
{
public:
    static constexpr int numSections = 12;
    using Filler = std::function<void (CallbackPopupMenu&)>;

    // The section headers, shared by every main menu ("" means none).
    static const juce::StringArray& getSectionTitles();

    // Appends the filler to the section; a section outside 0 ... 11 is
    // ignored.
    void addToSection (int section, const Filler& filler);

    const std::vector<Filler>& getSection (int section) const;

private:
    std::array<std::vector<Filler>, numSections> sections;
};
} // namespace lullspan
