/*
 * Shows a report tree as scrolling sections: each child node is one section, its SectionTitle
 * property is the title, and every other property becomes a name and value pair. createUi builds
 * all the rows into the list, and layout then wraps and places them, with values in a column after
 * the widest name, and fits the list to the result. Button 1 copies a plain-text version built by
 * reportText, with values lined up by tabs, and the dialog stays open. Any other click closes it
 * without calling back. openFor needs the Dialogs and report services and sizes the dialog from
 * the editor's default size.
 */
#include "screens/dialogs/SystemInformationDialog.h"

#include "online/SystemInformationService.h"
#include "screens/dialogs/Dialogs.h"
#include "ui/components/BwComponent.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/text/EscapeMarkup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace lullspan
{
namespace
{
    // This property holds a section's title, and both layout and reportText leave it out of the
    // name and value pairs.
    const juce::Identifier sectionTitleName ("SectionTitle");
} // namespace

SystemInformationDialog::SystemInformationDialog (int w, int h, const juce::String& t,
                                                  const juce::StringArray& captions, const juce::ValueTree& r)
    : ScrollingListDialog (w, h, t, captions), report (r)
{
    dialog = this;
    // Button 1 is the "Copy" caption that openFor passes; the text is rebuilt from the report on
    // each click.
    setCopyButton (1, [this] { return reportText (report); });
}

SystemInformationDialog::~SystemInformationDialog() = default;

juce::Point<int> SystemInformationDialog::sizeFor (juce::Point<int> editorDefaultSize)
{
    // Example: a default of 1000 by 600 gives 800 by 400, while 700 by 300 gives 650 by 250.
    return { juce::jmin (editorDefaultSize.x, 850) - 50, juce::jmin (editorDefaultSize.y, 450) - 50 };
}

void SystemInformationDialog::openFor (const ServiceProvider& serviceProvider, juce::Point<int> editorDefaultSize)
{
    auto* dialogs = serviceProvider.findService<Dialogs> (ServiceDomain::Editor);
    auto* service = serviceProvider.findService<SystemInformationService> (ServiceDomain::Shared);
    // Both services are required; without either one, nothing opens.
    if (dialogs == nullptr || service == nullptr)
    {
        jassertfalse;
        return;
    }
    openFor (*dialogs, editorDefaultSize, service->createReport());
}

SystemInformationDialog* SystemInformationDialog::openFor (Dialogs& dialogs, juce::Point<int> editorDefaultSize,
                                                        const juce::ValueTree& report)
{
    auto* layer = dialogs.getLayer();
    // No dialog is made once the layer is gone or is being deleted, and callers then get null.
    if (layer == nullptr || dialogs.isClosing())
        return nullptr;
    const auto size = sizeFor (editorDefaultSize);
    auto* dialog = new SystemInformationDialog (size.x, size.y, "SYSTEM INFORMATION", { "OK", copyCaption() }, report);
    // provider and parent must be set before open, or openWithCallback reports -1 and deletes the
    // dialog.
    dialog->provider = &dialogs.getServiceProvider();
    dialog->parent = layer;
    dialogs.prepare (*dialog);
    dialog->open();
    return dialog;
}

void SystemInformationDialog::createUi (const ServiceProvider& p, juce::Component* parentComponent)
{
    ScrollingListDialog::createUi (p, parentComponent);

    createList (p);
    // Names, values and titles come from the host and the system: they are
    // shown as written, never read as links or cut at a bracket.
    for (const auto& node : report)
    {
        // Each non-title property adds exactly one name row and one value row, so the two vectors
        // stay index-aligned in property order.
        Section section;
        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);
            const auto value = node.getProperty (name).toString();
            if (name == sectionTitleName)
            {
                // The title is escaped before the markup around it is added, so brackets inside it
                // stay literal.
                section.titleRow = addTextRow ("[" + escapeMarkup (value) + "|e]", list);
                continue;
            }
            section.nameRows.push_back (addTextRow (escapeMarkup (name.toString()) + ":", list));
            section.valueRows.push_back (addTextRow (escapeMarkup (value), list));
        }
        sections.push_back (std::move (section));
    }

    showListInViewport();
}

void SystemInformationDialog::layout()
{
    // layout can run before createUi has made the content or the list.
    if (content == nullptr || list == nullptr)
        return;
    // Texts wrap at the text column, the list's width: the content also holds
    // the scroll bar's strip, and text laid out into it would be hidden.
    const int textWidth = list->getWidth();
    int y = 0;
    for (const auto& section : sections)
    {
        // A section without a title has no title row: its rows start at once.
        if (section.titleRow != nullptr)
        {
            section.titleRow->setTopLeftPosition (0, y);
            fitTextRow (section.titleRow, textWidth);
            y += section.titleRow->getHeight();
        }

        int nameWidth = 0;
        for (auto* nameRow : section.nameRows)
        {
            // Names are fitted with no width limit so that each stays on one line; the widest one,
            // say 90 of 60 and 90, sets where the value column starts.
            fitTextRow (nameRow, std::numeric_limits<int>::max());
            nameWidth = juce::jmax (nameWidth, nameRow->getWidth());
        }
        if (! section.nameRows.empty())
        {
            // Values start after the indent, the widest name in this section and the gap, so each
            // section aligns its own column.
            const int valueX = nameIndent + nameWidth + columnGap;
            const int valueWidth = textWidth - valueX;
            for (size_t i = 0; i < section.nameRows.size(); ++i)
            {
                auto* nameRow = section.nameRows[i];
                nameRow->setTopLeftPosition (nameIndent, y);
                auto* valueRow = section.valueRows[i];
                fitTextRow (valueRow, valueWidth);
                valueRow->setTopLeftPosition (valueX, y);
                // A value that wraps makes its row taller; an empty one
                // still keeps the line of its name.
                y += juce::jmax (valueRow->getHeight(), nameRow->getHeight());
            }
        }
        // The spacing follows every section, the last one included, and fitListTo then keeps it.
        y += sectionSpacing;
    }

    // The list grows to y when the rows overflow; otherwise the dialog shrinks to them.
    fitListTo (y);
}

void SystemInformationDialog::onButton (ClickControl*, int index)
{
    // A copy click leaves the dialog open, so the user can still read the report.
    if (copyOnButton (index))
        return;
    // "OK", or the layer went: close once; the callback is never called.
    reportAndClose (index, {});
}

void SystemInformationDialog::openWithCallback (Callback newCallback)
{
    DialogCallbackHandler<int>::openWithCallback (std::move (newCallback));
}

void SystemInformationDialog::open()
{
    openWithCallback ([] (const int&) {});
}

juce::String SystemInformationDialog::reportText (const juce::ValueTree& tree)
{
    juce::StringArray lines;
    for (const auto& node : tree)
    {
        // The widest name plus the 4-space indent, the colon and at least one more column sets
        // where the values start.
        int maxLength = 0;
        for (int i = 0; i < node.getNumProperties(); ++i)
            if (const auto name = node.getPropertyName (i); name != sectionTitleName)
                maxLength = juce::jmax (maxLength, name.toString().length() + 6);
        // stops is that width rounded up to whole 8-column tab stops.
        const int stops = (maxLength + 7) / 8;

        // The title line is unindented and appears only when the section has a title.
        if (node.hasProperty (sectionTitleName))
            lines.add (node.getProperty (sectionTitleName).toString());
        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);
            if (name == sectionTitleName)
                continue;
            const auto text = name.toString();
            // Example: names "Version" and "OS" give maxLength 13 and stops 2; "Version" ends at
            // column 12 and takes 1 tab, "OS" ends at 7 and takes 2, so both values start at
            // column 16.
            const int tabs = stops - (text.length() + 5) / 8;
            lines.add ("    " + text + ":" + juce::String::repeatedString ("\t", tabs) + node.getProperty (name).toString());
        }
        // An empty line follows each section, so the joined text ends with a newline.
        lines.add ({});
    }
    return lines.joinIntoString ("\n");
}
} // namespace lullspan
