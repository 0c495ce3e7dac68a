/*
 * Builds a centred row of buttons under a title dialog's content, one per caption, and turns each
 * click into onButton with the button's position in the row. createUi must run first: it creates
 * the row, makes room for it by shrinking the content, and only then can resizeBy move it. The
 * `closed` flag is shared by componentBeingDeleted and reportAndClose, so the result goes out
 * once, either from a click or as -1 when the dialog is deleted from outside. A copy button, set
 * with setCopyButton, is handled by copyOnButton instead of closing the dialog.
 */
#include "screens/dialogs/ButtonRowDialog.h"

#include "ui/components/Placement.h"
#include "ui/controls/ClickControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/Box.h"
#include "ui/elements/LabelElement.h"
#include "ui/names/ElementNames.h"
#include "ui/style/BaseStyles.h"

namespace lullspan
{
namespace
{
    constexpr int buttonWidth = 100;
    constexpr int buttonHeight = 26;
    // Each button's slot is 100 wide plus a 6-pixel gap, so three buttons sit at x 0, 106 and 212,
    // and the row is 318 wide.
    constexpr int buttonPitch = 106; // the 6-pixel gap after each button is part of the row
    constexpr int gapAboveButtons = 14;
} // namespace

ButtonRowDialog::ButtonRowDialog (int w, int h, const juce::String& t, const juce::StringArray& captions)
    : TitleDialog (w, h, t), buttonLabels (captions)
{
}

ButtonRowDialog::~ButtonRowDialog() = default;

void ButtonRowDialog::componentBeingDeleted (juce::Component& component)
{
    if (! closed)
    {
        // `closed` is set before onButton so that a reportAndClose reached from it sees wasClosed:
        // it still passes -1 to the callback, but it skips destroyUi, since the deletion is
        // already under way.
        closed = true;
        onButton (nullptr, -1);
    }
    TitleDialog::componentBeingDeleted (component); // deletes this
}

void ButtonRowDialog::createUi (const ServiceProvider& provider, juce::Component* parent)
{
    TitleDialog::createUi (provider, parent);

    buttonRow = new BwComponent (provider);
    // The row ignores clicks itself and lets its children take them, so only the buttons respond.
    buttonRow->setInterceptsMouseClicks (false, true);
    for (int i = 0; i < buttonLabels.size(); ++i)
    {
        auto* button = new ClickControl (provider, ValueAdapterCarrier {});
        button->addElement (ControlElementNames::BACK,
                            new BackgroundElement (provider, &BaseStyles::dialogButtonBackgroundStyle));
        button->addElement (ControlElementNames::LABEL,
                            new LabelElement (provider, LabelText (buttonLabels[i]), &BaseStyles::dialogButtonLabelStyle));
        button->addTo (*buttonRow, Bounds (buttonPitch * i, 0, buttonWidth, buttonHeight));
        pushButton (button);
    }
    // The row's width includes the gap after the last button, and the centring below uses that
    // width.
    buttonRow->setSize (buttonPitch * buttonLabels.size(), buttonHeight);

    const auto area = content->getBounds();
    // The row takes the bottom k pixels of the content: the button height, or the whole content
    // when it is shorter than 26.
    const int k = juce::jmin (area.getHeight(), buttonHeight);
    const int centreX = area.getX() + area.getWidth() / 2;
    // Example: content at y 40 with height 100 gives k 26 and centreY 40 + 74 + 13 = 127, so the
    // row spans 114 to 140 and ends at the content's bottom.
    const int centreY = area.getY() + (area.getHeight() - k) + k / 2;
    buttonRow->setTopLeftPosition (centreX - buttonRow->getWidth() / 2, centreY - buttonHeight / 2);

    int contentHeight = area.getHeight() - k;
    // The content loses the row and then up to 14 pixels of gap, never going below zero: 100
    // becomes 74 and then 60.
    contentHeight -= juce::jmin (contentHeight, gapAboveButtons);
    content->setSize (area.getWidth(), contentHeight);

    buttonRow->setVisible (true);
    panel->addChildComponent (buttonRow);
}

void ButtonRowDialog::resizeBy (const juce::Point<int>& delta)
{
    TitleDialog::resizeBy (delta);
    if (buttonRow == nullptr)
        return;
    // The row's width follows the horizontal change but never drops below zero.
    buttonRow->setSize (juce::jmax (0, buttonRow->getWidth() + delta.x), buttonRow->getHeight());
    // Moving by half of delta.x keeps the row centred, and moving by the full delta.y keeps its
    // distance from the bottom.
    buttonRow->setTopLeftPosition (buttonRow->getPosition() + juce::Point<int> (delta.x / 2, delta.y));
}

void ButtonRowDialog::pushButton (ClickControl* button)
{
    // The index is captured by value when the button is pushed, so it equals the number of buttons
    // pushed before this one.
    const int index = static_cast<int> (buttons.size());
    button->setOnClick ([this, button, index] { onButton (button, index); });
    buttons.push_back (button);
}

juce::String ButtonRowDialog::copyCaption()
{
    return "Copy";
}

void ButtonRowDialog::setCopyButton (int index, std::function<juce::String()> text)
{
    copyButtonIndex = index;
    copyText = std::move (text);
}

bool ButtonRowDialog::copyOnButton (int index) const
{
    // A negative index, an index other than the copy button's, or a copy button with no text
    // function all fall through to the normal close.
    if (index < 0 || index != copyButtonIndex || ! copyText)
        return false;
    // The text function runs on each click, so what gets copied is the text at that moment.
    juce::SystemClipboard::copyTextToClipboard (copyText());
    return true;
}

void ButtonRowDialog::reportAndClose (int index, const std::function<void (const int&)>& callback)
{
    const bool wasClosed = closed;
    // Only a real click after the close is dropped; a -1 still reaches the callback.
    if (wasClosed && index >= 0)
        return;
    closed = true;

    // The weak reference becomes null if the callback deletes this dialog.
    const juce::WeakReference<AbstractDialog> self (this);
    if (callback)
    {
        const auto call = callback; // the dialog, and its callback, may go inside the call
        call (index);
    }
    if (! wasClosed && self != nullptr)
        destroyUi();
}
} // namespace lullspan
