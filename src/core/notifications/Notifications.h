#pragma once

#include "core/events/EventResponder.h"
#include "core/notifications/Notification.h"
#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "core/util/AbstractBroadcaster.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// Keeps the notifications currently shown, sorted by order, and tells its
// listeners whenever that list changes. Notifications are switched on and off
// by events (ShowNotification / HideNotification carrying the id) and made by
// the creator registered for their id. Message thread only.
class Notifications : public ServiceProviderCarrier,
                      public EventResponder,
                      public AbstractBroadcaster<NotificationsListener>,
                      public Service
{
public:
    using Creator = std::function<std::unique_ptr<Notification>()>;

    // Responds to the shared dispatcher's ShowNotification and HideNotification.
    explicit Notifications (const ServiceProvider& provider);
    ~Notifications() override;

    void handleEvent (const Event& event) override;
    virtual std::unique_ptr<Notification> createNotification (int id);

    void setCreator (int id, Creator creator);

    void show (int id);
    void hide (int id);

    const std::vector<std::unique_ptr<Notification>>& getActive() const noexcept { return active; }

private:
    void sortAndNotify();

    std::unordered_map<int, Creator> creators;
    std::vector<std::unique_ptr<Notification>> active;
};

// The product's notifications: it registers no creators.
class ProductNotifications : public Notifications
{
public:
    using Notifications::Notifications;
};
} // namespace lullspan
