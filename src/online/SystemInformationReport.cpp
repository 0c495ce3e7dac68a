/*
 * Assembles the system-information report tree from one set of inputs. Each section helper makes a
 * "Section" node titled by its SectionTitle property and adds its rows as further properties,
 * formatting numbers through SystemInformationFormat. buildSystemInformationReport builds all six
 * sections and then appends them in a fixed order under the root.
 */
#include "online/SystemInformationReport.h"

#include "online/SystemInformationFormat.h"

namespace lullspan
{
namespace
{
// These are made once and shared by every node the report creates.
const juce::Identifier sectionType ("Section");
const juce::Identifier sectionTitle ("SectionTitle");

juce::ValueTree makeSection (const juce::String& title)
{
    juce::ValueTree section (sectionType);
    section.setProperty (sectionTitle, title, nullptr);
    return section;
}

void addRow (juce::ValueTree& section, const juce::String& name, const juce::var& value)
{
    // A row is a property whose identifier is the row name. Setting a name that already exists
    // replaces its value in place, so row names must differ within a section. "Version " keeps its
    // trailing space as a distinct name.
    section.setProperty (juce::Identifier (name), value, nullptr);
}

juce::ValueTree buildSection (const SystemInformationInputs& in)
{
    auto section = makeSection ("Build");
    addRow (section, "Hash", in.buildHash);
    addRow (section, "Architecture", in.architecture);
    addRow (section, "Timestamp", in.buildTimestamp);
    return section;
}

juce::ValueTree pluginSection (const SystemInformationInputs& in,
                               const std::function<void (juce::ValueTree&)>& addProductRows)
{
    auto section = makeSection ("Plugin");
    // Trailing digits and spaces are cut, so "Delay 3" shows as "Delay".
    addRow (section, "Name", in.productName.trimCharactersAtEnd ("0123456789 "));
    addRow (section, "Version ", in.version);
    // The product hook runs here, so its rows land between "Version " and "Channels". An empty
    // function adds none.
    if (addProductRows)
        addProductRows (section);
    addRow (section, "Channels", in.channels);
    addRow (section, "Type", in.wrapperType);
    // With no permissions reading, the row is left out entirely rather than shown empty.
    if (in.permissions.has_value())
        addRow (section, "Permissions", *in.permissions);
    addRow (section, "Path", in.pluginPath);
    return section;
}

juce::ValueTree hostSection (const SystemInformationInputs& in)
{
    auto section = makeSection ("Host");
    addRow (section, "Name", in.hostName);
    addRow (section, "BPM", SystemInformationFormat::tempo (in.tempo));
    addRow (section, "Sample rate", SystemInformationFormat::sampleRate (in.sampleRate));
    addRow (section, "Path", in.hostPath);
    return section;
}

juce::ValueTree systemSection (const SystemInformationInputs& in)
{
    auto section = makeSection ("System");
    addRow (section, "OS name", in.operatingSystem);
    addRow (section, "Region", in.region);
    addRow (section, "Memory", SystemInformationFormat::memory (in.memoryMegabytes));
    addRow (section, "Up Time", SystemInformationFormat::upTime (in.millisecondCounter));
    addRow (section, "Time", in.localTime);
    return section;
}

juce::ValueTree cpuSection (const SystemInformationInputs& in)
{
    auto section = makeSection ("CPU");
    addRow (section, "Model", in.cpuModel);
    addRow (section, "Vendor", SystemInformationFormat::cpuVendor (in.cpuVendor, in.cpuModel));
    addRow (section, "Cores", in.physicalCores);
    addRow (section, "Threads", in.logicalCores);
    addRow (section, "Speed", SystemInformationFormat::cpuSpeed (in.cpuMegahertz));
    return section;
}

juce::ValueTree uiSection (const SystemInformationInputs& in)
{
    auto section = makeSection ("UI");

    if (in.editor.has_value())
    {
        addRow (section, "Scale", SystemInformationFormat::zoom (in.editor->zoomPercent));
        addRow (section, "Host scale", SystemInformationFormat::hostScale (in.editor->hostScaleFactor));
    }

    // Every display that holds the editor's centre is marked; the last of
    // them is the one the editor area is measured from.
    std::optional<juce::Point<int>> currentOrigin;
    // Screens are numbered from 1 in the order they are listed, giving rows "Screen 1" and "Screen
    // 1 user area".
    int number = 0;

    for (const auto& display : in.displays)
    {
        ++number;
        // Without an editor, no display is marked current and no origin is taken.
        const bool current = in.editor.has_value() && display.totalArea.contains (in.editor->centre);
        if (current)
            currentOrigin = display.totalArea.getTopLeft();

        addRow (section, "Screen " + juce::String (number), SystemInformationFormat::screenSize (display.totalArea, current));
        addRow (section, "Screen " + juce::String (number) + " user area", display.userArea.toString());
    }

    if (in.editor.has_value())
    {
        auto area = in.editor->screenBounds;
        // The editor area is given relative to its display. A display at (1920, 0) and editor
        // bounds (2020, 100, 800, 600) show "100 100 800 600". When no display holds the centre,
        // the bounds stay in screen coordinates.
        if (currentOrigin.has_value())
            area = area - *currentOrigin;
        addRow (section, "Editor area", area.toString());
    }

    return section;
}
} // namespace

juce::ValueTree buildSystemInformationReport (const SystemInformationInputs& inputs,
                                              const std::function<void (juce::ValueTree&)>& addProductRows)
{
    // The sections are complete before the root is made, as the dialog that
    // shows the report expects.
    auto build = buildSection (inputs);
    auto plugin = pluginSection (inputs, addProductRows);
    auto host = hostSection (inputs);
    auto system = systemSection (inputs);
    auto cpu = cpuSection (inputs);
    auto ui = uiSection (inputs);

    auto root = makeSection ("System Information");
    // The order of this list fixes the order of the sections in the report.
    for (auto* section : { &build, &plugin, &host, &system, &cpu, &ui })
        root.appendChild (*section, nullptr);

    return root;
}
} // namespace lullspan
