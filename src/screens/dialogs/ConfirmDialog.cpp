/*
 * Shows a message row at the top of the content, with a hint row one line below it, above the
 * button row. In layout, the extra height of rows that wrapped past one line moves the hint down
 * and grows the dialog by the total. A click passes its index to the opener's callback through
 * reportAndClose. MessageDialog opens with a callback that ignores the result.
 */
#include "screens/dialogs/ConfirmDialog.h"

#include "ui/controls/RegionClickControl.h"
#include "ui/names/ElementNames.h"
#include "ui/text/TextElement.h"

namespace lullspan
{
namespace
{
    // The hint starts 19 pixels down, which is the one message line that the given height allows
    // for.
    constexpr int hintTop = 19;

    // How much taller than its first line the row is (0 without lines).
    int extraHeight (RegionClickControl* row)
    {
        if (row == nullptr)
            return 0;
        auto* text = dynamic_cast<TextElement*> (row->findElement (ControlElementNames::FRONT));
        if (text == nullptr)
            return 0;
        // The layout must be prepared before it is read, or the line count and metrics may not
        // match the row's text.
        text->prepareLayout();
        const auto& lines = text->getTextLayout();
        if (lines.getNumLines() < 1)
            return 0;
        const auto& first = lines.getLine (0);
        const int lineHeight = static_cast<int> (first.ascent + first.descent);
        // Example: a row 57 high whose first line is 19 high reports 38 extra, which is two more
        // lines.
        return lineHeight > 0 ? row->getHeight() - lineHeight : 0;
    }
} // namespace

ConfirmDialog::ConfirmDialog (int w, int h, const juce::String& t, const juce::StringArray& captions,
                              const juce::String& messageText, const juce::String& hintText)
    : ButtonRowDialog (w, h, t, captions), message (messageText), hint (hintText)
{
    // Setting `dialog` lets openWithCallback show this object, or delete it when there is no
    // parent.
    dialog = this;
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::createUi (const ServiceProvider& p, juce::Component* parentComponent)
{
    ButtonRowDialog::createUi (p, parentComponent);
    messageRow = addTextRow (message);
    if (messageRow != nullptr)
        messageRow->setTopLeftPosition (0, 0);
    hintRow = addHintRow (hint);
    if (hintRow != nullptr)
        hintRow->setTopLeftPosition (0, hintTop);
}

void ConfirmDialog::layout()
{
    const int messageExtra = extraHeight (messageRow);
    const int hintExtra = extraHeight (hintRow);
    // The hint moves down by as many pixels as the message grew.
    if (hintRow != nullptr)
        hintRow->setTopLeftPosition (hintRow->getX(), hintRow->getY() + messageExtra);
    if (messageExtra + hintExtra > 0)
        resizeBy ({ 0, messageExtra + hintExtra });
}

void ConfirmDialog::onButton (ClickControl*, int index)
{
    // `callback` is the one stored by openWithCallback, so -1 from the deletion path reaches it
    // too.
    reportAndClose (index, callback);
}

void MessageDialog::open()
{
    // The empty callback drops the result, but the dialog still closes on a click.
    openWithCallback ([] (const int&) {});
}
} // namespace lullspan
