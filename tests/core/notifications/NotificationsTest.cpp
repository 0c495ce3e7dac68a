/*
 * Tests ProductNotifications through a fixture. The fixture registers an EventDispatcher as a
 * shared service, builds the notifications object from that provider, attaches a counting listener
 * and installs creators for ids 1 to 3. Show and hide requests arrive either as IntEvents
 * delivered through the dispatcher or as direct show and hide calls. The tests check the resulting
 * active list and how often listeners were told. The last test checks that destroying the
 * notifications object leaves no responder on the dispatcher and no broadcaster on the listener.
 */
#include "core/events/AbstractEventDispatcher.h"
#include "core/notifications/Notifications.h"
#include "core/services/ServiceProvider.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::NotificationsTest
{
namespace
{
struct Counter : AbstractBroadcaster<NotificationsListener>::Listener
{
    void notificationsChanged() override { ++changes; }
    int changes = 0;
};

struct NotificationsFixture : ::testing::Test
{
    ServiceProvider provider;
    EventDispatcher dispatcher;
    std::unique_ptr<ProductNotifications> notifications;
    Counter counter;

    void SetUp() override
    {
        // The dispatcher is in the provider before the notifications object is built from that
        // provider.
        provider.addServiceRef<AbstractEventDispatcher> (ServiceDomain::Shared, dispatcher);
        notifications = std::make_unique<ProductNotifications> (provider);
        notifications->addListener (&counter);
        // Id n makes a notification whose order is the n-th entry of this table.
        for (int id = 1; id <= 3; ++id)
            notifications->setCreator (id, [id] { return std::make_unique<Notification> (id, std::vector<int> { 2, 1, 2 }[static_cast<size_t> (id - 1)]); });
    }

    // Collects ids in the order getActive returns them, so each comparison also checks the sort
    // order.
    std::vector<int> shownIds() const
    {
        std::vector<int> ids;
        for (const auto& n : notifications->getActive())
            ids.push_back (n->id);
        return ids;
    }
};

TEST_F (NotificationsFixture, EventsShowAndHideSortedByStableOrder)
{
    dispatcher.deliver (IntEvent (EventId::ShowNotification, 1));
    dispatcher.deliver (IntEvent (EventId::ShowNotification, 2));
    dispatcher.deliver (IntEvent (EventId::ShowNotification, 3));
    // Ids 1, 2 and 3 have orders 2, 1 and 2. Id 2 (order 1) comes first, then ids 1 and 3, which
    // share order 2 and stay in the order they were shown.
    EXPECT_EQ (shownIds(), (std::vector<int> { 2, 1, 3 }));
    // Each of the three shows told the listener once.
    EXPECT_EQ (counter.changes, 3);

    dispatcher.deliver (IntEvent (EventId::HideNotification, 1));
    EXPECT_EQ (shownIds(), (std::vector<int> { 2, 3 }));
    EXPECT_EQ (counter.changes, 4);
}

TEST_F (NotificationsFixture, UnknownOrRepeatedIdsAndHidingWhatIsNotShown)
{
    notifications->show (99); // no creator
    notifications->hide (2);  // not shown
    // Neither a show with no creator nor a hide of an id that is not shown tells listeners
    // anything.
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (shownIds().empty());

    notifications->show (2);
    notifications->show (2); // again: listeners told, no second entry
    EXPECT_EQ (shownIds(), std::vector<int> { 2 });
    // Both shows counted even though the second added no entry.
    EXPECT_EQ (counter.changes, 2);
}

TEST_F (NotificationsFixture, DestructionLeavesDispatcherAndListeners)
{
    notifications.reset();
    EXPECT_EQ (dispatcher.getResponderCount (EventId::ShowNotification), 0);
    EXPECT_TRUE (counter.getBroadcasters().empty());
    // With no responder left, this delivery reaches nothing.
    dispatcher.deliver (IntEvent (EventId::ShowNotification, 1)); // nobody left to call
}
} // namespace
} // namespace lullspan::NotificationsTest
