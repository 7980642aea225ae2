/*
 * Holds the asynchronous work that the error controller starts: waking, reconnecting and closing,
 * each run through runShowingBusy. The steps take their arguments by value, so these stay valid
 * while a step is suspended. Answers are awaited but not passed on; the page reacts to the health
 * state instead.
 */
#include "orvia_one/features/device_search/bloc/device_error_steps.h"

#include "core/event_controller.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_error_screen_controller.h"
#include "orvia_one/router/player_aware_go_router.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::device_error_steps {

namespace {
namespace ORVIA_UNIT {

// The slash keeps the match to whole segments: /search/a matches, /searching does not.
bool isPoppedOnClose(const QString &path)
{
    return path == u"/search"_s || path.startsWith(u"/search/"_s) || path == u"/network_test"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> runShowingBusy(OverlaySuppressionRegistry *suppression, BusyController *busy,
    std::function<QCoro::Task<>()> operation, BusyRunOptions options)
{
    // The busy controller is tested when the run starts, not when it is built. Without one the
    // operation runs plainly.
    auto run = [busy = QPointer<BusyController>(busy), operation = std::move(operation), options] {
        return busy ? busy->run(operation, options) : operation();
    };
    if (!suppression)
        return run();
    return suppression->allowBusyWhile(std::move(run));
}

QCoro::Task<> wakeStreamer(QPointer<DeviceHealthBloc> health)
{
    if (!health)
        co_return;
    auto reply = health->wake();
    const ResultValue<> result = co_await std::move(reply);
    Q_UNUSED(result)
}

QCoro::Task<> reconnectSteps(QPointer<DeviceErrorScreenController> screen,
    QPointer<ConnectionBloc> connection, QPointer<DeviceHealthBloc> health,
    std::optional<DeviceConnection> target)
{
    const QString targetIp = target ? target->ip.value_or(QString()).trimmed() : QString();
    const QString currentIp
        = connection ? connection->connection().ip.value_or(QString()).trimmed() : QString();
    // An empty target address, or one equal to the current address after trimming, skips
    // connecting and goes straight to the health check.
    if (!targetIp.isEmpty() && targetIp != currentIp && connection) {
        auto reply = connection->blocToConnect(target->copyWith({.ip = targetIp}));
        const ResultValue<DeviceConnection> connected = co_await std::move(reply);
        Q_UNUSED(connected)
        if (!screen)
            co_return;
    }
    if (!screen || !health)
        co_return;
    // The health state that follows decides whether the screen closes.
    auto check = health->recheck();
    const ResultValue<> checked = co_await std::move(check);
    Q_UNUSED(checked)
}

QCoro::Task<> closeSteps(QPointer<DeviceErrorScreenController> screen,
    QPointer<PlayerAwareGoRouter> router, QPointer<EventController> events,
    std::function<QCoro::Task<>()> nextFrame, Clock *clock)
{
    auto frame = nextFrame();
    co_await std::move(frame);
    if (screen) {
        // Example: with /network_test above /device_error, the first round pops the test, the
        // second pops the error page and stops. A page of another kind on top ends the loop with
        // nothing popped.
        while (router && router->canPop()) {
            const QString path = router->path();
            if (path == u"/device_error"_s) {
                router->pop();
                break;
            }
            if (!isPoppedOnClose(path))
                break;
            router->pop();
        }
        // Sent after the pops, and only if the screen still existed when the frame completed.
        if (events)
            events->publish(DeviceOnlineRestoredEvent{.overlayShown = true});
    }
    // Keeps the surrounding busy period open until this delay has completed.
    auto pause = clock->delay(0ms);
    co_await std::move(pause);
}

} // namespace orvia::device_error_steps
