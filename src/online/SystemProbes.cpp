/*
 * Gathers the machine, host and plug-in facts for the system-information report, turning POSIX,
 * environment and JUCE readings into inputs for SystemInformationFormat or
 * SystemInformationInputs. The functions share no state and can be called in any order. Missing
 * data gives an empty or default value instead of an error. Owner and group names come from the
 * reentrant passwd and group lookups and are then compared with the user's home folder name and
 * primary group.
 */
#include "online/SystemProbes.h"

#include "online/ReportableEditor.h"
#include "online/SystemInformationFormat.h"
#include "texts/Utf8.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace lullspan::SystemProbes
{
namespace
{
juce::String userName (uid_t uid)
{
    // The reentrant lookup writes the entry's strings into this caller-owned buffer of 16384
    // bytes; a lookup that needs more room fails and yields an empty name.
    std::vector<char> buffer (16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A nonzero return is an error, and zero with a null result means no such user; both give an
    // empty name.
    if (::getpwuid_r (uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return decodeUtf8 (found->pw_name, std::strlen (found->pw_name));
}

// Same lookup pattern as userName, for a group id.
juce::String groupName (gid_t gid)
{
    std::vector<char> buffer (16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r (gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return decodeUtf8 (found->gr_name, std::strlen (found->gr_name));
}
} // namespace

std::optional<juce::String> readPermissions (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return std::nullopt;

    struct stat info {};
    // stat follows symbolic links, so a link reports its target's mode, owner and group.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return SystemInformationFormat::permissions (0, false, false);

    const auto owner = userName (info.st_uid);
    const auto group = groupName (info.st_gid);
    const auto homeName = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFileName();
    // The process's real group id is taken as the user's primary group.
    const auto usersGroup = groupName (::getgid());

    // Both flags require a non-empty name, so two failed lookups never count as a match.
    return SystemInformationFormat::permissions ((int) info.st_mode,
                                                 owner.isNotEmpty() && owner == homeName,
                                                 group.isNotEmpty() && group == usersGroup);
}

juce::String readRegion()
{
    // LC_ALL is tried first because it overrides the other locale variables; the first non-empty
    // value decides, and when neither has a value the region is empty.
    for (const char* variable : { "LC_ALL", "LANG" })
    {
        const juce::String value (std::getenv (variable));
        if (value.isNotEmpty())
            return SystemInformationFormat::regionOfLocale (value);
    }
    return {};
}

juce::String describeChannels (const juce::AudioProcessor& processor)
{
    const auto* input = processor.getBus (true, 0);
    const auto* output = processor.getBus (false, 0);
    const auto layout = processor.getBusesLayout();

    // A side-chain counts only when the current layout has a second input bus with at least one
    // channel, so a second bus with zero channels in this layout does not count.
    const bool sidechain = layout.inputBuses.size() >= 2 && layout.inputBuses[1].size() >= 1;

    // A processor without a main bus on one side reports 0 channels for that side.
    return SystemInformationFormat::channels (input != nullptr ? input->getNumberOfChannels() : 0,
                                              output != nullptr ? output->getNumberOfChannels() : 0,
                                              sidechain);
}

juce::String describeWrapperType (const juce::AudioProcessor& processor)
{
    return juce::String (juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType));
}

std::vector<SystemInformationInputs::Display> readDisplays()
{
    std::vector<SystemInformationInputs::Display> displays;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        displays.push_back ({ display.totalArea, display.userArea });
    return displays;
}

SystemInformationInputs::Editor readEditor (ReportableEditor& editor)
{
    auto& component = editor.getEditorComponent();

    SystemInformationInputs::Editor facts;
    facts.zoomPercent = editor.getZoomPercent();
    facts.hostScaleFactor = editor.getHostScaleFactor();
    // Half the width and height is the centre in local coordinates; integer division rounds down,
    // so a 301-pixel-wide editor gives x 150 before conversion to screen coordinates.
    facts.centre = component.localPointToGlobal (juce::Point<int> (component.getWidth() / 2, component.getHeight() / 2));
    facts.screenBounds = component.localAreaToGlobal (component.getLocalBounds());
    return facts;
}
} // namespace lullspan::SystemProbes
