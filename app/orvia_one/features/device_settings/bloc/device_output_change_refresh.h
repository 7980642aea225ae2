#pragma once

#include "core/event_controller.h"

#include <functional>
#include <memory>

namespace orvia {

class AppResumeRefresh;

// The option pages' quiet re-read: when the app comes back to the foreground and when the
// streamer reports "out_put_change". Dropping it ends both; the notification first.
class DeviceOutputChangeRefresh
{
public:
    DeviceOutputChangeRefresh(
        EventController &events, QObject *context, std::function<void()> reload);
    ~DeviceOutputChangeRefresh();

    DeviceOutputChangeRefresh(const DeviceOutputChangeRefresh &) = delete;
    DeviceOutputChangeRefresh &operator=(const DeviceOutputChangeRefresh &) = delete;

private:
    EventSubscription m_notification;
    std::unique_ptr<AppResumeRefresh> m_resume;
};

} // namespace orvia
