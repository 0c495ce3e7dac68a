#include <gtest/gtest.h>

#include "screens/dialogs/ConfirmDialog.h"
#include "screens/dialogs/MultiMessageDialog.h"
#include "screens/support/DialogFixture.h"
#include "ui/controls/ClickControl.h"

namespace lullspan::test::DialogResultTest
{
namespace
{
    struct Results
    {
        std::vector<int> received;
    };

    template <typename DialogType>
    DialogType* openDialog (DialogFixture& f, DialogType* dialog, Results& results,
                            std::function<void (int)> alsoDo = {})
    {
        dialog->provider = &f.services.getProvider();
        dialog->parent = f.layer.get();
        dialog->openWithCallback (
            [&results, alsoDo] (const int& index)
            {
                results.received.push_back (index);
                if (alsoDo)
                    alsoDo (index);
            });
        return dialog;
    }

    ConfirmDialog* confirm() { return new ConfirmDialog (416, 164, "Question", { "OK", "Cancel" }, "Sure?", "Hint"); }
    MultiMessageDialog* multi() { return new MultiMessageDialog (416, 400, "Error", { "OK" }, { "one", "two" }); }

// Every way a dialog can end gives exactly one result: a click, the layer's
// deletion, or a click whose callback deletes the layer (clean under ASan:
// nothing touches the freed dialog or button).
TEST (DialogResult, ExactlyOneResultHoweverTheDialogEnds)
{
    enum class End
    {
        clickFirst,
        clickSecond,
        deleteLayer,
        callbackDeletesLayer
    };
    struct Case
    {
        const char* name;
        bool multi;
        End end;
        std::vector<int> expected;
    };
    const Case cases[] {
        { "confirm: OK", false, End::clickFirst, { 0 } },
        { "confirm: Cancel", false, End::clickSecond, { 1 } },
        { "confirm: layer deleted", false, End::deleteLayer, { -1 } },
        { "confirm: callback deletes the layer", false, End::callbackDeletesLayer, { 0 } },
        { "multi: OK", true, End::clickFirst, { 0 } },
        { "multi: layer deleted", true, End::deleteLayer, { -1 } },
        { "multi: callback deletes the layer", true, End::callbackDeletesLayer, { 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DialogFixture f;
        Results results;
        std::function<void (int)> alsoDo;
        if (c.end == End::callbackDeletesLayer)
            alsoDo = [&f] (int) { f.layer.reset(); };

        ButtonRowDialog* dialog = c.multi ? static_cast<ButtonRowDialog*> (openDialog (f, multi(), results, alsoDo))
                                          : static_cast<ButtonRowDialog*> (openDialog (f, confirm(), results, alsoDo));
        ASSERT_EQ (f.getNumOpen(), 1);
        EXPECT_TRUE (results.received.empty());

        if (c.end == End::deleteLayer)
            f.layer.reset();
        else
            dialog->getButtons()[c.end == End::clickSecond ? 1u : 0u]->performClick ({});

        EXPECT_EQ (results.received, c.expected);
        EXPECT_EQ (f.getNumOpen(), 0); // closed: the overlay is gone

        // Nothing reports later either.
        f.layer.reset();
        EXPECT_EQ (results.received, c.expected);
    }
}

// Several dialogs stack on the layer, latest on top, and close on their own.
TEST (DialogResult, DialogsCloseIndependently)
{
    DialogFixture f;
    Results first, second;
    auto* a = openDialog (f, confirm(), first);
    auto* b = openDialog (f, confirm(), second);
    ASSERT_EQ (f.getNumOpen(), 2);
    EXPECT_EQ (f.getOverlay (1), b->getOverlay());
    a->getButtons()[1]->performClick ({});
    EXPECT_EQ (first.received, std::vector<int> { 1 });
    EXPECT_TRUE (second.received.empty());
    ASSERT_EQ (f.getNumOpen(), 1);
    f.layer.reset();
    EXPECT_EQ (second.received, std::vector<int> { -1 });
    EXPECT_EQ (first.received, std::vector<int> { 1 });
}

// A dialog opened without a parent cannot show: it reports that nothing was
// clicked and goes (no leak under ASan).
TEST (DialogResult, WithoutAParentTheDialogReportsNoClickAndGoes)
{
#if JUCE_DEBUG
    GTEST_SKIP() << "asserts in debug builds";
#else
    DialogFixture f;
    Results results;
    auto* dialog = confirm();
    dialog->provider = &f.services.getProvider();
    dialog->openWithCallback ([&results] (const int& index) { results.received.push_back (index); });
    EXPECT_EQ (results.received, std::vector<int> { -1 });
#endif
}
} // namespace
} // namespace lullspan::test::DialogResultTest
