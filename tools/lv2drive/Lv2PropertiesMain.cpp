// lullspan_lv2_properties: asks an LV2 build for its property values as a
// host that shows them does, through the bare LV2 C interface: a patch:Get
// on the control input, the answers read as patch:Set from the notify
// output. It follows the values from insertion through host changes and a
// saved state restored into a new instance, prints every answer as
// "<phase> <id> <value>" and checks what must hold between the phases:
//
//   announced  sent unasked in the first block
//   inserted   answers to a patch:Get for every property, in a later block
//   single     the answer to a patch:Get for one property (the first --param)
//   changed    answers to a patch:Get for every property after the --param
//              values were sent with patch:Set
//   edited     with --editor-drag: sent unasked in the block after a drag
//              with the mouse in the plug-in's editor (X display needed)
//   edit-get   answers to a patch:Get for every property after that drag
//   notified   sent unasked by a new instance in the block after the saved
//              state was restored into it
//   restored   answers to a patch:Get for every property in that instance
//
// Usage: lullspan_lv2_properties --bundle <dir.lv2> --uri <URI> --param ID=VALUE [--param ...]
//        [--editor-drag ID:X,Y,DY]
// (ID as in the bundle: p8 is <URI>:p8; the drag presses the mouse at X,Y
// of the editor, the control of property ID, and moves it DY pixels down).
// Exit status 0 when every check holds, 1 when one fails, 2 on errors.

#include "lv2drive/Lv2EditorDrag.h"
#include "lv2drive/Lv2Instance.h"

#include <iostream>

namespace lullspan::lv2drive
{
namespace
{
using Answers = std::vector<std::pair<juce::String, float>>;

int error (const juce::String& message)
{
    std::cerr << "lullspan_lv2_properties: error: " << message << std::endl;
    return 2;
}

void print (const char* phase, const Answers& answers)
{
    for (const auto& [id, value] : answers)
        std::cout << phase << ' ' << id << ' ' << juce::String (value, 4) << '\n';
}

class Checks
{
public:
    void expect (bool condition, const juce::String& what)
    {
        std::cout << (condition ? "ok   " : "FAIL ") << what << '\n';
        failures += condition ? 0 : 1;
    }
    int status() const { return failures == 0 ? 0 : 1; }

private:
    int failures = 0;
};

// The answers as one value per property; false when a property was
// answered twice.
bool collect (const Answers& answers, PropertyValues& values)
{
    values.clear();
    for (const auto& [id, value] : answers)
        if (! values.emplace (id, value).second)
            return false;
    return true;
}

juce::String describe (const PropertyValues& values)
{
    juce::StringArray items;
    for (const auto& [id, value] : values)
        items.add (id + " " + juce::String (value, 4));
    return items.isEmpty() ? juce::String ("nothing") : items.joinIntoString (", ");
}

juce::String differences (const PropertyValues& a, const PropertyValues& b)
{
    juce::StringArray lines;
    for (const auto& [id, value] : a)
        if (const auto other = b.find (id); other == b.end() || other->second != value)
            lines.add (id + " " + juce::String (value, 4) + " / "
                       + (other == b.end() ? juce::String ("none") : juce::String (other->second, 4)));
    for (const auto& [id, value] : b)
        if (a.find (id) == a.end())
            lines.add (id + " none / " + juce::String (value, 4));
    return lines.isEmpty() ? juce::String ("no difference") : lines.joinIntoString (", ");
}

int run (const juce::StringArray& args)
{
    juce::File bundle;
    juce::String uri;
    std::vector<std::pair<juce::String, float>> changes;
    juce::String dragged;
    int dragX = 0, dragY = 0, dragDown = 0;
    for (int i = 0; i + 1 < args.size(); i += 2)
    {
        if (args[i] == "--bundle")
            bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
        else if (args[i] == "--uri")
            uri = args[i + 1];
        else if (args[i] == "--editor-drag" && args[i + 1].containsChar (':'))
        {
            dragged = args[i + 1].upToFirstOccurrenceOf (":", false, false);
            const auto numbers = juce::StringArray::fromTokens (args[i + 1].fromFirstOccurrenceOf (":", false, false), ",", "");
            if (numbers.size() != 3)
                return error ("--editor-drag takes ID:X,Y,DY");
            dragX = numbers[0].getIntValue();
            dragY = numbers[1].getIntValue();
            dragDown = numbers[2].getIntValue();
        }
        else if (args[i] == "--param" && args[i + 1].containsChar ('='))
            changes.emplace_back (args[i + 1].upToFirstOccurrenceOf ("=", false, false),
                                  args[i + 1].fromFirstOccurrenceOf ("=", false, false).getFloatValue());
        else
            return error ("unknown option " + args[i]);
    }
    if (args.size() % 2 != 0 || ! bundle.isDirectory() || uri.isEmpty() || changes.empty())
        return error ("give --bundle, --uri and at least one --param");

    Lv2Library library;
    if (auto ok = library.open (bundle, uri); ok.failed())
        return error (ok.getErrorMessage());
    UridTable urids;
    const auto propertyUri = [&uri] (const juce::String& id) { return (uri + ":" + id).toStdString(); };
    Checks checks;

    Lv2Instance first (library, urids);
    if (! first.isValid())
        return error ("the plug-in could not be instantiated");

    // Insertion: what the plug-in announces by itself, then what it answers
    // when asked in a later block, as a host asks once it has set up.
    PropertyValues announced, inserted, single, changed, notified, restored;
    const auto announcedAnswers = first.runBlock();
    print ("announced", announcedAnswers);
    const bool announcedOnce = collect (announcedAnswers, announced);
    checks.expect (announcedOnce && ! announced.empty(),
                   "the first block announces every property once (" + juce::String ((int) announced.size()) + ")");
    checks.expect (first.runBlock().empty(), "an idle block sends nothing");

    first.nextEvents().writeGet ({});
    const auto insertedAnswers = first.runBlock();
    print ("inserted", insertedAnswers);
    const bool insertedOnce = collect (insertedAnswers, inserted);
    checks.expect (insertedOnce && ! inserted.empty() && inserted == announced,
                   "a patch:Get for all properties answers each once with the announced value: "
                       + differences (announced, inserted));

    const auto& asked = changes.front().first;
    first.nextEvents().writeGet (propertyUri (asked));
    const auto singleAnswers = first.runBlock();
    print ("single", singleAnswers);
    const bool singleOnce = collect (singleAnswers, single);
    checks.expect (singleOnce && single.size() == 1 && single.count (asked) == 1
                       && inserted.count (asked) == 1 && single.at (asked) == inserted.at (asked),
                   "a patch:Get for " + asked + " answers that property alone");
    first.nextEvents().writeGet (propertyUri ("no-such-property"));
    checks.expect (first.runBlock().empty(), "a patch:Get for an unknown property is not answered");

    // Host changes, then the values as the host asks for them again.
    for (const auto& [id, value] : changes)
        first.nextEvents().writeParameter (propertyUri (id), value);
    first.runBlock();
    first.nextEvents().writeGet ({});
    const auto changedAnswers = first.runBlock();
    print ("changed", changedAnswers);
    collect (changedAnswers, changed);
    auto expected = inserted;
    for (const auto& [id, value] : changes)
        expected[id] = value;
    checks.expect (changed == expected, "after patch:Set the answers carry the new values and keep the rest: "
                                            + differences (expected, changed));

    // A change made in the editor, with the mouse.
    if (dragged.isNotEmpty())
    {
        if (auto ok = dragInEditor (library, first, urids, dragX, dragY, dragDown); ok.failed())
            return error (ok.getErrorMessage());
        const auto editedAnswers = first.runBlock();
        print ("edited", editedAnswers);
        PropertyValues edited;
        collect (editedAnswers, edited);
        checks.expect (edited.size() == 1 && edited.count (dragged) == 1 && edited.at (dragged) != changed[dragged],
                       "a drag in the editor is sent to the host, unasked, for " + dragged + " alone ("
                           + juce::String (changed[dragged], 4) + " before, sent: " + describe (edited) + ")");
        first.nextEvents().writeGet ({});
        const auto editGetAnswers = first.runBlock();
        print ("edit-get", editGetAnswers);
        PropertyValues editGet;
        collect (editGetAnswers, editGet);
        auto afterEdit = changed;
        if (edited.count (dragged) == 1)
            afterEdit[dragged] = edited.at (dragged);
        checks.expect (editGet == afterEdit, "after the drag the answers carry the edited value: "
                                                 + differences (afterEdit, editGet));
        changed = afterEdit;
    }

    // A session saved and reopened: the state goes into a new instance that
    // has already run, as a host restores a project into a running graph.
    SavedState saved;
    if (auto ok = first.save (saved); ok.failed())
        return error (ok.getErrorMessage());
    Lv2Instance second (library, urids);
    if (! second.isValid())
        return error ("the second instance could not be instantiated");
    PropertyValues secondAnnounced;
    collect (second.runBlock(), secondAnnounced);
    checks.expect (secondAnnounced == inserted, "a new instance announces the insertion values: "
                                                    + differences (inserted, secondAnnounced));
    if (auto ok = second.restore (saved); ok.failed())
        return error (ok.getErrorMessage());
    const auto notifiedAnswers = second.runBlock();
    print ("notified", notifiedAnswers);
    collect (notifiedAnswers, notified);
    PropertyValues changedByLoad;
    for (const auto& [id, value] : changed)
        if (value != inserted[id])
            changedByLoad[id] = value;
    checks.expect (notified == changedByLoad, "after the restore the plug-in tells the host, unasked, every value "
                                              "that the load changed: "
                                                  + differences (changedByLoad, notified));
    second.nextEvents().writeGet ({});
    const auto restoredAnswers = second.runBlock();
    print ("restored", restoredAnswers);
    collect (restoredAnswers, restored);
    checks.expect (! restored.empty() && restored == changed, "the restored instance answers every value the saved one had: "
                                            + differences (changed, restored));
    return checks.status();
}
} // namespace
} // namespace lullspan::lv2drive

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return lullspan::lv2drive::run (args);
}
