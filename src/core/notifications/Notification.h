#pragma once

#include <cstdint>

namespace lullspan
{
// One notification: shown and hidden by its id, listed by its order.
class Notification
{
public:
    Notification (std::int32_t notificationId, std::int32_t listOrder) noexcept : id (notificationId), order (listOrder) {}
    virtual ~Notification() = default;

    std::int32_t id;
    std::int32_t order;
};

class NotificationsListener
{
public:
    virtual ~NotificationsListener() = default;
    // The list of shown notifications changed.
    virtual void notificationsChanged() = 0;
};
} // namespace lullspan
