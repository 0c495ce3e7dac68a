#pragma once

#include "screens/dialogs/ScrollingListDialog.h"
#include "screens/dialogs/DialogCallbackHandler.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{
class Dialogs;

// The system-information report as a scrolling list of sections, each a
// title over two aligned columns of names and values, with "OK" and "Copy";
// "Copy" puts the report as plain text on the clipboard and leaves the dialog
// open. The report is read once, when the dialog is made. Neither button
// calls the result callback.
class SystemInformationDialog : public ScrollingListDialog, public DialogCallbackHandler<int>
{
public:
    struct Section
    {
        RegionClickControl* titleRow = nullptr; // null for a section without a title
        std::vector<RegionClickControl*> nameRows;
        std::vector<RegionClickControl*> valueRows;
    };

    SystemInformationDialog (int width, int height, const juce::String& title, const juce::StringArray& captions,
                             const juce::ValueTree& report);
    ~SystemInformationDialog() override;

    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void layout() override;
    void onButton (ClickControl* button, int index) override;
    void openWithCallback (Callback newCallback) override;

    // Opens without a callback.
    void open();

    // The dialog's size for an editor of the given default size: at most
    // 800 x 400, 50 less than the editor each way.
    static juce::Point<int> sizeFor (juce::Point<int> editorDefaultSize);

    // Opens the dialog for an editor of that default size on the layer of the
    // "Dialogs" service, with a report made now by the shared domain's
    // "SystemInformationService". Nothing opens once the layer is gone.
    static void openFor (const ServiceProvider& serviceProvider, juce::Point<int> editorDefaultSize);

    // Opens the dialog with the given report on the layer of the dialogs
    // service; the dialog, or null when there is no layer.
    static SystemInformationDialog* openFor (Dialogs& dialogs, juce::Point<int> editorDefaultSize,
                                          const juce::ValueTree& report);

    // The report as the clipboard gets it: per section its title line, one
    // line per row ("    name:", tabs so that every value of the section
    // starts in the same 8-column tab stop, the value), and an empty line.
    static juce::String reportText (const juce::ValueTree& report);

    const std::vector<Section>& getSections() const noexcept { return sections; }

private:
    int sectionSpacing = 14;
    int columnGap = 10;
    int nameIndent = 30;
    std::vector<Section> sections;
    juce::ValueTree report;
};
} // namespace lullspan
