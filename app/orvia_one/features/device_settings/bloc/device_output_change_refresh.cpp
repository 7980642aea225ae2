/*
 * Runs one reload callback from two sources, a streamer notification and the app's return to the
 * foreground, for as long as the object lives.
 */
#include "orvia_one/features/device_settings/bloc/device_output_change_refresh.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceOutputChangeRefresh::DeviceOutputChangeRefresh(
    EventController &events, QObject *context, std::function<void()> reload)
{
    m_notification
        = events.subscribe<DeviceNotiEvent>(context, [reload](const DeviceNotiEvent &event) {
              // Other device notifications arrive here too and are ignored.
              if (event.messageType == u"out_put_change"_s)
                  reload();
          });
    // Always active and never skipped, so each resume it reports leads to a reload.
    m_resume = std::make_unique<AppResumeRefresh>(AppResumeRefresh::Inputs{.events = events,
        .isActive = [] { return true; },
        .shouldSkip = []() -> QCoro::Task<bool> { co_return false; },
        .onAppResumed = reload});
}

DeviceOutputChangeRefresh::~DeviceOutputChangeRefresh()
{
    m_notification.cancel();
    m_resume.reset();
}

} // namespace orvia
