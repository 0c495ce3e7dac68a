/*
 * Tests the modification log, which applies each modification it is given and keeps a bounded list
 * of steps, and the user dispatcher environment, which gives a logging subtree its own log.
 * LogJournal turns the log's two listener callbacks into strings so that whole sequences can be
 * compared. The first two tests drive a log directly with records made by setLevel. The last one
 * attaches a LoggedItem to a module environment, checks that setValue calls on its leaves end up
 * as steps in the subtree's log, and checks that a load notification empties that log.
 */
#include "core/state/StateTestSupport.h"

#include "core/state/dispatch/ModificationLog.h"
#include "core/state/dispatch/StateModelTreeLoggingRoot.h"
#include "core/state/dispatch/UserModificationDispatcherEnvironment.h"
#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/leaves/SimpleStateModelModification.h"

#include <gtest/gtest.h>

#include <string>

namespace lullspan::test::ModificationLogTest
{
namespace
{
using Log = StateModelModificationLog;

struct LogJournal final : AbstractBroadcaster<StateModelModificationLogListener>::Listener
{
    void logStateChanged (bool notAtEnd, bool notAtBeginning) override
    {
        // Writes two digits, not-at-end first and then not-at-beginning, so "10" means at the
        // beginning but not at the end.
        entries.push_back (std::string ("state ") + (notAtEnd ? "1" : "0") + (notAtBeginning ? "1" : "0"));
    }

    void stepApplied (StateUpdateContext, StateModelModifier& modifier,
                      const std::shared_ptr<StateModelModification>&) override
    {
        // Assumes every modified model is a float leaf. It prints the value the leaf holds when
        // the callback runs, and the tests expect the old value, so the step is reported before
        // the record changes the leaf.
        const auto& leaf = static_cast<SimpleStateModel<float>&> (modifier.getModel());
        entries.push_back ("applied over " + juce::String (leaf.getValue()).toStdString());
    }

    std::vector<std::string> entries;
};

std::shared_ptr<StateModelModification> setLevel (float value)
{
    return std::make_shared<SimpleStateModelModification<float>> (0, value);
}

TEST (ModificationLog, KeepsTheLastStepsAndReportsItsPositionAroundEachStep)
{
    SimpleStateModel<float> level;
    // Keeps at most 3 steps, so the fourth add drops the oldest one.
    Log log (3);
    LogJournal journal;
    log.addListener (&journal);

    for (float v : { 1.0f, 2.0f, 3.0f, 4.0f })
        log.add (StateUpdateContext (1), level.getDirectModifier(), setLevel (v), {});

    EXPECT_EQ (level.getValue(), 4.0f);
    ASSERT_EQ (log.getNumSteps(), 3);
    // The cursor equals the number of steps, which means it sits at the end.
    EXPECT_EQ (log.getCursor(), 3);
    // Step 0 now holds 2.0 because the 1.0 step was dropped.
    EXPECT_EQ (static_cast<SimpleStateModelModification<float>&> (*log.getStep (0).record).getValue(), 2.0f);

    // For each add the log first reports its position with the new step pending (not at the end),
    // then the step is applied, then 01 once the cursor is at the end. The first pending report is
    // 10 because the empty log is still at its beginning.
    const std::vector<std::string> expected {
        "state 10", "applied over 0", "state 01", "state 11", "applied over 1", "state 01",
        "state 11", "applied over 2", "state 01", "state 11", "applied over 3", "state 01",
    };
    EXPECT_EQ (journal.entries, expected);

    journal.entries.clear();
    log.clear();
    EXPECT_EQ (log.getNumSteps(), 0);
    // Clearing reports 00: nothing before or after the cursor.
    EXPECT_EQ (journal.entries, std::vector<std::string> { "state 00" });
}

TEST (ModificationLog, WithoutStepsItAppliesAndKeepsNothing)
{
    struct Case
    {
        int limit;
        bool enabled;
    };
    // Both a limit of 0 and a disabled log still apply the record and report the step, but they
    // keep no steps and send no position reports.
    for (const auto c : { Case { 0, true }, Case { 3, false } })
    {
        SimpleStateModel<float> level;
        Log log (c.limit, c.enabled);
        LogJournal journal;
        log.addListener (&journal);
        log.add (StateUpdateContext (1), level.getDirectModifier(), setLevel (5.0f), {});
        EXPECT_EQ (level.getValue(), 5.0f);
        EXPECT_EQ (log.getNumSteps(), 0);
        EXPECT_EQ (journal.entries, std::vector<std::string> { "applied over 0" });
    }
}

// A subtree root that keeps three undo steps.
struct LoggedItem : StateModelTreeLoggingRoot<ComplexStateModel, 0>
{
    SimpleStateModel<float> level;
    SimpleStateModel<juce::String> title;

    // Runs in the derived destructor body, so the installed modifier is released while level and
    // title still exist.
    ~LoggedItem() override { releaseInstalledModifier(); }

    // The argument is ignored; every request gets a limit of 3.
    int getUndoLimit (int) const override { return 3; }

    const TypeDescriptor& getTypeDescriptor() const override
    {
        static const auto d = ClassDescriptorBuilder<LoggedItem, ComplexStateModelDescriptor<LoggedItem>> ("LoggedItem")
                                  .member ("level", &LoggedItem::level, SimpleStateModelDescriptor<float, float>::get())
                                  .member ("title", &LoggedItem::title,
                                           SimpleStateModelDescriptor<juce::String, juce::String>::get())
                                  .build();
        return *d;
    }

    std::unique_ptr<ComplexStateModel> createNew() const override { return std::make_unique<LoggedItem>(); }
};

TEST (ModificationLog, TheUserDispatcherRecordsSubtreesThatAskForStepsAndEmptiesThemOnLoads)
{
    FilePathManager filePaths;
    ModuleStateModelEnvironment environment ("ui", filePaths);
    auto dispatcher = std::make_shared<UserModificationDispatcher> (nullptr, nullptr, nullptr);
    environment.addEnvironment (
        std::make_unique<UserModificationDispatcherEnvironment> (environment.getTargetProvider(), dispatcher));

    LoggedItem item;
    environment.attachStateModel (item);

    // The subtree's modifier carries the log. The level leaf's modifier shares the same data
    // object, so steps from the leaves go into this one log.
    auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (item.getModifier().getData());
    ASSERT_NE (carrier, nullptr);
    auto* log = carrier->getLog();
    ASSERT_NE (log, nullptr);
    EXPECT_EQ (item.level.getModifier().getData(), item.getModifier().getData());

    // Four level changes and one title change make five steps. With a limit of 3, the last three
    // remain: level 0.3, level 0.4 and the title.
    for (float v : { 0.1f, 0.2f, 0.3f, 0.4f })
        item.level.setValue (v);
    item.title.setValue ("named");

    EXPECT_EQ (item.level.getValue(), 0.4f);
    EXPECT_EQ (item.title.getValue(), "named");
    ASSERT_EQ (log->getNumSteps(), 3);
    const auto& last = log->getStep (2);
    EXPECT_EQ (last.record->getNodeIndex(), item.title.getNodeIndex());
    ASSERT_NE (last.previous, nullptr);
    // previous holds the value before the change, so the title step stores the empty starting
    // title.
    EXPECT_EQ (static_cast<SimpleStateModelModification<juce::String>&> (*last.previous).getValue(), "");
    const auto& levelStep = log->getStep (1);
    ASSERT_NE (levelStep.previous, nullptr);
    // The step that set 0.4 stores the 0.3 it replaced.
    EXPECT_EQ (static_cast<SimpleStateModelModification<float>&> (*levelStep.previous).getValue(), 0.3f);

    StateUpdateContext load (StateUpdateContext::loadKind);
    // A notification of load kind empties the log.
    item.getModifier().notify (load);
    EXPECT_EQ (log->getNumSteps(), 0);
}
} // namespace
} // namespace lullspan::test::ModificationLogTest
