#include "EditorWindow.h"

#include "core/events/Event.h"
#include "product/state/legacy/LegacyRecordBuilder.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/main/MainScreen.h"
#include "screens/presets/FxpFileHeader.h"
#include "screens/presets/PresetFileDialogs.h"
#include "texts/Texts.h"
#include "ui/controls/ClickControl.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/names/ElementNames.h"
#include "ui/support/ComponentSearch.h"
#include "ui/support/InkedText.h"
#include "ui/text/TextElement.h"

#include <limits>

// The error list of a preset file that failed to load, in the editor's real
// window: at every zoom step each line of each item is drawn whole inside
// the panel (scrolled to, where the list scrolls), a list has no empty line
// that its message lacks, and a list that scrolls ends at its last line.
namespace lullspan::test::ErrorListWindowTest
{
namespace
{
    using ErrorListWindow = EditorWindow;

    // A line of a text row as the row draws it: its characters and its
    // bounds in the row's text element.
    struct RowLine
    {
        juce::String text;
        juce::Rectangle<float> bounds;
    };

    std::vector<RowLine> linesOf (TextElement& element)
    {
        const auto area = element.prepareLayout();
        const auto& layout = element.getTextLayout();
        const auto& text = element.getAttributedText();
        const auto origin = text.getJustification()
                                .appliedToRectangle (juce::Rectangle<float> (layout.getWidth(), layout.getHeight()), area)
                                .getPosition();
        std::vector<RowLine> lines;
        for (const auto& line : layout)
            lines.push_back ({ text.getText().substring (line.stringRange.getStart(), line.stringRange.getEnd()),
                               line.getLineBounds().translated (origin.x, origin.y) });
        return lines;
    }

    // Where a drawing of the component can be seen: inside its bounds and
    // those of every component around it up to the panel, in the editor's
    // pixels.
    juce::Rectangle<float> visibleArea (juce::Component& editor, juce::Component& c, juce::Component& panel)
    {
        auto area = editor.getLocalArea (&c, c.getLocalBounds().toFloat());
        for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        {
            area = area.getIntersection (editor.getLocalArea (p, p->getLocalBounds().toFloat()));
            if (p == &panel)
                break;
        }
        return area;
    }

    std::vector<TextElement*> textsOf (juce::Component& list)
    {
        std::vector<RegionClickControl*> rows;
        collect (list, rows);
        std::vector<TextElement*> texts;
        for (auto* row : rows)
            if (auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT)))
                texts.push_back (text);
        return texts;
    }

    juce::MemoryBlock fxpWith (const void* chunk, size_t size)
    {
        auto bytes = FxpFileHeader::make ((std::uint32_t) size);
        bytes.append (chunk, size);
        return bytes;
    }

    // The viewport of the dialog open on the layer, or null.
    juce::Viewport* listViewportOf (juce::Component& layer)
    {
        std::vector<juce::Viewport*> viewports;
        if (layer.getNumChildComponents() == 1)
            collect (*layer.getChildComponent (0), viewports);
        return viewports.size() == 1 ? viewports.front() : nullptr;
    }

    // The open dialog's rows, as the editor shows them at its zoom: no empty
    // line but those of their texts, a list that scrolls ending at its last
    // line, and every line drawn whole inside the panel, its pixels there,
    // once the list is scrolled to it. Saves the editor's picture as
    // "error_list_<name>_<zoom>" (and "..._end" scrolled to the end).
    void expectEveryLineDrawn (AudioEditor& editor, const juce::String& name)
    {
        auto* layer = editor.getMainScreen()->getDialogLayer();
        auto* viewport = listViewportOf (*layer);
        ASSERT_NE (viewport, nullptr);
        auto* panel = layer->getChildComponent (0)->getChildComponent (0);
        auto* list = viewport->getViewedComponent();
        const auto rows = textsOf (*list);
        ASSERT_FALSE (rows.empty());

        std::vector<std::vector<RowLine>> lines;
        float lastBottom = 0.0f; // in the list
        for (auto* row : rows)
        {
            lines.push_back (linesOf (*row));
            int blank = 0;
            for (const auto& line : lines.back())
            {
                blank += inked (line.text).isEmpty() ? 1 : 0;
                lastBottom = juce::jmax (lastBottom, list->getLocalArea (row, line.bounds).getBottom());
            }
            EXPECT_EQ (blank, blankParagraphs (row->getAttributedText().getText())) << row->getAttributedText().getText();
        }

        const bool scrolls = list->getHeight() > viewport->getHeight();
        if (scrolls)
        {
            EXPECT_NEAR ((float) list->getHeight(), lastBottom, 1.0f);
        }

        const float pixel = (float) editor.getZoom() / 100.0f;
        const auto picture = "error_list_" + name + "_" + juce::String (editor.getZoom());
        std::vector<std::vector<bool>> seen;
        for (const auto& l : lines)
            seen.emplace_back (l.size(), false);
        const int lastPosition = juce::jmax (0, list->getHeight() - viewport->getHeight());
        for (int position = 0;; position = juce::jmin (lastPosition, position + juce::jmax (1, viewport->getHeight() / 2)))
        {
            viewport->setViewPosition (0, position);
            pumpMessages (50);
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
            if (position == 0 || position == lastPosition)
                saveEditorSnapshot (image, picture + (position > 0 ? "_end" : ""));
            for (size_t r = 0; r < rows.size(); ++r)
            {
                // A line's descent may reach under its row by less than a
                // pixel: the row is as high as the whole pixels of its text.
                const auto visible = visibleArea (editor, *rows[r], *panel).withTrimmedBottom (-pixel);
                for (size_t i = 0; i < lines[r].size(); ++i)
                {
                    const auto area = editor.getLocalArea (rows[r], lines[r][i].bounds);
                    if (! visible.contains (area))
                        continue;
                    seen[r][i] = true;
                    if (inked (lines[r][i].text).isNotEmpty())
                    {
                        EXPECT_GT (inkIn (image, area.getSmallestIntegerContainer()), 0) << lines[r][i].text;
                    }
                }
            }
            if (position == lastPosition)
                break;
        }
        viewport->setViewPosition (0, 0);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t i = 0; i < lines[r].size(); ++i)
                EXPECT_TRUE (seen[r][i]) << "not drawn whole: \"" << lines[r][i].text << "\" at "
                                         << lines[r][i].bounds.toString() << " in a row of "
                                         << rows[r]->getLocalBounds().toString();
    }

    // "OK" on the open dialog.
    void closeDialog (juce::Component& layer)
    {
        std::vector<ClickControl*> controls;
        collect (layer, controls);
        for (auto* control : controls)
            if (dynamic_cast<RegionClickControl*> (control) == nullptr)
            {
                control->performClick ({});
                break;
            }
        pumpMessages (50);
    }

// The files PRESET > Load FXP fails on: an empty one and one cut after 169
// bytes (two items, the second wrapping), and a legacy bank holding NaN (a
// list that scrolls).
TEST_F (ErrorListWindow, EveryLineOfAFailedLoadsErrorsIsDrawnInsideThePanel)
{
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    auto* layer = editor.getMainScreen()->getDialogLayer();
    auto* fileDialogs = editor.getPresetFileDialogs();
    ASSERT_NE (fileDialogs, nullptr);
    const auto& texts = Texts::instance();

    const juce::TemporaryFile preset (".fxp");
    ASSERT_TRUE (fileDialogs->getPresetFiles().savePresetTo (preset.getFile()));
    juce::MemoryBlock saved;
    ASSERT_TRUE (preset.getFile().loadFileAsData (saved));
    ASSERT_GT (saved.getSize(), 169u);
    const auto nanBank = LegacyRecordBuilder::bank (
        1, LegacyRecordBuilder::program (1, "Legacy", std::numeric_limits<float>::quiet_NaN()));
    const auto truncatedItems = "- " + texts.errorPresetFailedToLoadBinaryData.getText() + "\n- "
                                + texts.fxpFileTruncated.getText();

    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        juce::String items; // the items the list shows, when known
    } cases[] = {
        { "empty", {}, truncatedItems },
        { "169_bytes", juce::MemoryBlock (saved.getData(), 169), truncatedItems },
        { "nan_bank", fxpWith (nanBank.data(), nanBank.size()), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::TemporaryFile file (".fxp");
        ASSERT_TRUE (c.bytes.isEmpty() ? file.getFile().create().wasOk()
                                       : file.getFile().replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        for (const int zoom : { 75, 100, 150, 200 })
        {
            SCOPED_TRACE (zoom);
            editor.setZoom (zoom);
            ASSERT_EQ (editor.getZoom(), zoom);
            fileDialogs->onLoadChosen (file.getFile()); // the file browser's answer
            ASSERT_TRUE (pumpUntil ([layer] { return listViewportOf (*layer) != nullptr; }));
            pumpMessages (100);
            const auto rows = textsOf (*listViewportOf (*layer)->getViewedComponent());
            ASSERT_FALSE (rows.empty());
            EXPECT_TRUE (rows.front()->getAttributedText().getText().startsWith ("Errors:\n- "));
            if (c.items.isNotEmpty())
            {
                EXPECT_EQ (rows.front()->getAttributedText().getText(), "Errors:\n" + c.items);
            }

            expectEveryLineDrawn (editor, c.name);
            closeDialog (*layer);
            ASSERT_EQ (layer->getNumChildComponents(), 0);
        }
    }
}

// One item that wraps: its further lines go on under its text, not under
// its "- ", at every zoom.
TEST_F (ErrorListWindow, OneWrappingItemKeepsItsHangingIndent)
{
    auto& editor = show();
    ASSERT_TRUE (editor.isShowing());
    auto* layer = editor.getMainScreen()->getDialogLayer();
    auto* dialogs = instance.services().findService<Dialogs> (ServiceDomain::Editor);
    ASSERT_NE (dialogs, nullptr);
    const juce::String item ("Document was created with Lullspan 2.0.0 beta, built for a later preset format.");

    for (const int zoom : { 75, 100, 150, 200 })
    {
        SCOPED_TRACE (zoom);
        editor.setZoom (zoom);
        ASSERT_EQ (editor.getZoom(), zoom);
        dialogs->handleEvent (StringEvent (EventId::Error, Texts::instance().errorPresetFailedToLoadHeadline.getText()
                                                               + "\nErrors:\n- " + item + "\n\n"));
        pumpMessages (100);
        auto* viewport = listViewportOf (*layer);
        ASSERT_NE (viewport, nullptr);
        const auto rows = textsOf (*viewport->getViewedComponent());
        ASSERT_FALSE (rows.empty());
        auto& text = *rows.front();
        ASSERT_EQ (text.getAttributedText().getText(), "Errors:\n- " + item);

        const auto lines = linesOf (text);
        ASSERT_GE (lines.size(), 3u) << "the item wraps";
        const float indent = text.getAttributedText().getAttribute (0).font.getStringWidthFloat ("- ");
        EXPECT_NEAR (lines[1].bounds.getX(), lines[0].bounds.getX(), 0.01f); // "- " starts where "Errors:" does
        for (size_t i = 2; i < lines.size(); ++i)
            EXPECT_NEAR (lines[i].bounds.getX() - lines[1].bounds.getX(), indent, 0.01f) << lines[i].text;

        expectEveryLineDrawn (editor, "one_item");
        closeDialog (*layer);
        ASSERT_EQ (layer->getNumChildComponents(), 0);
    }
}
} // namespace
} // namespace lullspan::test::ErrorListWindowTest
