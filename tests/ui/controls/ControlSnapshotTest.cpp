/*
 * Renders a four-entry selector row and a flip button off-screen at scales 1 and 2, writes each
 * picture as a PNG, and then checks sampled pixels against the colours the entry face paints for
 * each control state. EntryFace gives every element a fixed 44 by 22 size and a rounded background
 * whose colour depends on the state. Each test first sets the state through performClick or a
 * synthetic mouse enter. It then reads a pixel three logical pixels in from an entry's left edge,
 * at mid height, where the background shows and the caption does not. Transparent pixels in gaps,
 * margins and corners show that nothing is painted outside the elements.
 */
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/HelperIntBasedState.h"
#include "ui/controls/FlipControl.h"
#include "ui/controls/SetControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/layout/IndexRowControlLayout.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

// Renders a selector row and a flip button headless at 100 % and 200 %,
// saves each picture as PNG in the build tree and probes the state colours.

namespace lullspan::ControlSnapshotTest
{
namespace
{
using BG = BackgroundElementAttributes;

juce::Image snapshot (juce::Component& c, float scale, const juce::String& name)
{
    const juce::File dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("ui");
    dir.createDirectory();
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    const auto file = dir.getChildFile (name + "@" + juce::String (juce::roundToInt (scale)) + "x.png");
    // A JUCE FileOutputStream appends to an existing file, so the old picture is deleted first to
    // keep the PNG valid.
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk()) << file.getFullPathName();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out)) << name;
    return image;
}

// EntryFace paints with these colours and the pixel checks expect them, and the comparisons are
// exact, so both sides must use these same constants.
const juce::Colour normalColour (0xff333335), overColour (0xff575759), onColour (0xff7fcb4b);
const juce::Colour textColour (0xffffffff), onTextColour (0xff000000);

// A rounded back in the state's colour with a caption, sized for a row entry.
class EntryFace : public BackgroundElement
{
public:
    // Builds a single style list with a colour for NORMAL, OVER and ON plus 4 px corners, and
    // installs it in place of the empty list given to the base.
    EntryFace (const ServiceProvider& p, juce::String captionToShow) : BackgroundElement (p, {}), caption (std::move (captionToShow))
    {
        AttributeList style;
        style.set (BG::NORMAL, normalColour);
        style.set (BG::OVER, overColour);
        style.set (BG::ON, onColour);
        Corners corners;
        corners.radius = 4.0f;
        style.set (BG::CORNERS, corners);
        replaceLists ({ style });
    }

    // The fixed 44 px width is why the row below must measure 4 * 44 + 3: four entries plus three
    // 1 px gaps from IndexRowControlLayout (1, ...).
    std::optional<juce::Point<int>> getPreferredSize() override { return juce::Point<int> { 44, 22 }; }

    void paint (juce::Graphics& g) override
    {
        BackgroundElement::paint (g);
        const auto state = getControlState();
        // Captions turn dark on the on states, both ON and ON_OVER, and stay light on every other
        // state.
        g.setColour (state == ControlState::ON || state == ControlState::ON_OVER ? onTextColour : textColour);
        g.setFont (juce::Font (12.0f));
        g.drawText (caption, getLocalBounds(), juce::Justification::centred);
    }

private:
    juce::String caption;
};

// Has no enumerators; it only types the IntBasedState, whose values are handled as plain indices.
enum class Mode
{
};

TEST (ControlSnapshot, SelectorRowShowsNormalOverAndOn)
{
    test::EditorTestServices services;
    test::StandInWindow window ({ 0, 0, 400, 100 });
    // Four values, one per entry, starting at index 0 because Mode {} is zero.
    IntBasedState<Mode, 4> mode (Mode {});
    // The entries get an empty carrier, so they all share the row's mode state.
    CompositeControl row (services, { &mode, false }, new IndexRowControlLayout (1, juce::Justification::centred));
    const char* captions[] = { "1.5x", "2x", "4x", "8x" };
    std::vector<SetControl*> entries;
    for (int i = 0; i < 4; ++i)
    {
        // Entry i selects index i when clicked.
        auto* entry = new SetControl (services, {}, i);
        entry->addElement (0, new EntryFace (services, captions[i]));
        row.addElement (i, entry);
        entries.push_back (entry);
    }
    for (auto* entry : entries)
        entry->setSize (entry->getPreferredSize().value_or (juce::Point<int>()).x, 22);
    const auto size = row.getPreferredSize();
    ASSERT_TRUE (size.has_value());
    // 4 * 44 + 3 = 179 px wide and 22 high.
    EXPECT_EQ (*size, juce::Point<int> (4 * 44 + 3, 22));
    // The row is 30 high, taller than the 22 px entries, so the rows of pixels above and below the
    // entries stay transparent; the check at y = 0 relies on this.
    row.setBounds (0, 0, size->x, 30);
    window.addAndMakeVisible (row);

    // Entry 2 selected, the pointer over entry 0, the others NORMAL.
    entries[2]->performClick ({});
    // A pen source is hit-tested at the event position, so (5, 5) inside entry 0 turns that entry
    // OVER.
    entries[0]->mouseEnter (test::eventAt (*entries[0], { 5.0f, 5.0f }, test::penSource()));
    EXPECT_EQ (entries[0]->getControlState(), ControlState::OVER);
    EXPECT_EQ (entries[1]->getControlState(), ControlState::NORMAL);
    EXPECT_EQ (entries[2]->getControlState(), ControlState::ON);

    // One expected background colour per entry, in entry order.
    const juce::Colour expected[] = { overColour, normalColour, onColour, normalColour };
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = snapshot (row, scale, "selector_row_over_normal_on_normal");
        // Width is 179 px at scale 1 and 358 px at scale 2.
        ASSERT_EQ (image.getWidth(), juce::roundToInt (static_cast<float> (row.getWidth()) * scale));
        for (int i = 0; i < 4; ++i)
        {
            // Entry bounds scaled into image pixels. Going 3 * scale in from the left at the
            // centre line stays inside the 4 px rounded corners vertically and clear of the
            // centred caption.
            const auto b = entries[(size_t) i]->getBounds().toFloat() * scale;
            // Left of the caption, inside the rounded back.
            EXPECT_EQ (image.getPixelAt (juce::roundToInt (b.getX() + 3 * scale), juce::roundToInt (b.getCentreY())),
                       expected[i])
                << i;
        }
        // The gap between two entries and the rows above and below stay clear.
        EXPECT_EQ (image.getPixelAt (juce::roundToInt (44.5f * scale), juce::roundToInt (15 * scale)).getAlpha(), 0);
        // y = 0 lies above the 22 px entries inside the 30 px row.
        EXPECT_EQ (image.getPixelAt (juce::roundToInt (20 * scale), 0).getAlpha(), 0);
    }
    // Detaches the row from the window before the locals are destroyed.
    window.removeChildComponent (&row);
}

TEST (ControlSnapshot, FlipButtonOffAndOn)
{
    test::EditorTestServices services;
    BoolState power (false);
    FlipControl button (services, { &power, false });
    // The face takes its control state from the button, so its background follows the power state.
    auto* face = new EntryFace (services, "Power");
    button.addElement (0, face);
    button.setBounds (0, 0, 64, 24);

    for (const bool on : { false, true })
    {
        // Clicks only when the state differs: the first pass leaves the button off and the second
        // flips it on.
        if (power.getValue() != on)
            button.performClick ({});
        ASSERT_EQ (power.getValue(), on);
        // The face shows ON exactly while the bool is true.
        ASSERT_EQ (face->getControlState(), on ? ControlState::ON : ControlState::NORMAL);
        for (const float scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (on ? "on" : "off") + " " + juce::String (scale));
            const auto image = snapshot (button, scale, on ? "flip_button_on" : "flip_button_off");
            // (3, 12) in logical pixels is left of the "Power" caption at mid height of the 24 px
            // button.
            EXPECT_EQ (image.getPixelAt (juce::roundToInt (3 * scale), juce::roundToInt (12 * scale)),
                       on ? onColour : normalColour);
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0); // rounded corner
        }
    }
}
} // namespace
} // namespace lullspan::ControlSnapshotTest
