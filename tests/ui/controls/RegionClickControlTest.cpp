/*
 * Checks that a RegionClickControl gives itself to a newly set RegionClickHandler, asks the
 * handler which region lies under the pointer, and reports each change of hovered region or
 * control state back through regionStateChanged. A stub handler maps x positions to two fixed
 * columns and appends every callback to a shared log, so the test compares the log after each
 * synthetic mouse event. A repaint counter shows that moving to another region repaints even
 * though the state stays OVER, while a move within one region does not.
 */
#include "ui/controls/RegionClickControl.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lullspan::RegionClickControlTest
{
namespace
{
// Regions are 20-pixel columns: 0 at x 10..29, 1 at x 50..69; elsewhere none.
class StubHandler : public RegionClickHandler
{
public:
    // The log is held by reference so the test can read and clear it while the control owns the
    // handler.
    explicit StubHandler (std::vector<std::string>& l) : log (l) {}

    void setControl (juce::Component* c) override
    {
        control = c;
        log.push_back ("control");
    }

    std::optional<int> getRegionAt (const juce::Point<int>& p) const override
    {
        // Half-open ranges: x 29 is in region 0 and x 30 is not; x 40, used below, falls in
        // neither column.
        if (p.x >= 10 && p.x < 30)
            return 0;
        if (p.x >= 50 && p.x < 70)
            return 1;
        return std::nullopt;
    }

    void regionClicked (int region, juce::ModifierKeys) override { log.push_back ("clicked " + std::to_string (region)); }

    void regionStateChanged (std::optional<int> region, ControlState state) override
    {
        // Entries read "state <region or -> <state as int>"; the expectations show NORMAL logged
        // as 0 and OVER as 1.
        log.push_back ("state " + (region ? std::to_string (*region) : std::string ("-")) + " "
                       + std::to_string (static_cast<int> (state)));
    }

    std::vector<std::string>& log;
    juce::Component* control = nullptr;
};

TEST (RegionClickControl, HoveredRegionIsPartOfTheStateAndClicksGoToTheHandler)
{
    test::EditorTestServices services;
    test::StandInWindow window;
    RegionClickControl control (services, {});
    control.setBounds (0, 0, 100, 20);
    window.addAndMakeVisible (control);

    std::vector<std::string> log;
    auto handler = std::make_unique<StubHandler> (log);
    auto* stub = handler.get();
    control.setRegionClickHandler (std::move (handler));
    EXPECT_EQ (stub->control, &control);
    // Setting the handler first calls setControl, then reports the starting state, with no region
    // and state 0.
    EXPECT_EQ (log, (std::vector<std::string> { "control", "state - 0" }));

    auto& repaints = test::countRepaints (control);
    const auto pen = test::penSource();
    // Every event is at y 10, inside the 20-pixel-high control, so only x decides the region.
    const auto at = [&] (float x) { return test::eventAt (control, { x, 10.0f }, pen); };

    control.mouseEnter (at (15.0f));
    control.mouseMove (at (15.0f));
    EXPECT_EQ (control.getActiveRegion(), std::optional<int> (0));
    EXPECT_EQ (control.getControlState(), ControlState::OVER);

    // To the other region: the state stays OVER, yet it repaints.
    const int before = repaints.count;
    log.clear();
    control.mouseMove (at (55.0f));
    EXPECT_EQ (control.getActiveRegion(), std::optional<int> (1));
    EXPECT_GT (repaints.count, before);
    // The region change logs a single state entry, although the state value 1 is the same as
    // before.
    EXPECT_EQ (log, (std::vector<std::string> { "state 1 1" }));

    // A move inside the same region repaints nothing.
    const int steady = repaints.count;
    control.mouseMove (at (60.0f));
    EXPECT_EQ (repaints.count, steady);

    log.clear();
    control.mouseDown (at (55.0f));
    control.mouseUp (at (55.0f));
    // Only the last entry is checked, because the press and release may also log state entries
    // before the click.
    EXPECT_EQ (log.back(), "clicked 1");

    // Between regions: nothing to click.
    control.mouseMove (at (40.0f));
    EXPECT_EQ (control.getActiveRegion(), std::nullopt);
    log.clear();
    control.mouseDown (at (40.0f));
    control.mouseUp (at (40.0f));
    // Searching for the prefix at position 0 flags any entry that starts with "clicked".
    for (const auto& entry : log)
        EXPECT_EQ (entry.rfind ("clicked", 0), std::string::npos) << entry;

    // Leaving clears the region.
    control.mouseMove (at (15.0f));
    // The exit point at x 150 lies outside the 100-pixel-wide bounds.
    control.mouseExit (at (150.0f));
    EXPECT_EQ (control.getActiveRegion(), std::nullopt);
    EXPECT_EQ (control.getControlState(), ControlState::NORMAL);
    EXPECT_EQ (log.back(), "state - 0");
    window.removeChildComponent (&control);
}
} // namespace
} // namespace lullspan::RegionClickControlTest
