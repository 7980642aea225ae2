/*
 * Suspends an action of the store pane until the first of several ends is reached. The
 * notification listener, the state listener and the time-out share one reply, `done`; the first to
 * complete it resumes the coroutine, whose locals then go and take the listeners with them.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_store_wait.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"

#include <QObject>

#include <memory>

namespace orvia {

const DudovOradeApp *findDudovOradeApp(const DudovOradeState &state, const QString &packageName)
{
    // The result points into `state.apps`, so it must not be kept past a change of the state.
    for (const DudovOradeApp &app : state.apps) {
        if (app.packageName == packageName)
            return &app;
    }
    return nullptr;
}

QCoro::Task<> awaitDudovOradeStore(DudovOradeStoreWait wait)
{
    // Without a clock there is no time-out, and the wait might never end.
    if (!wait.clock)
        co_return;
    // What every listener below is tied to: they all stop when it goes, at the end.
    auto context = std::make_unique<QObject>();
    const DudovOradeReply done;
    EventSubscription notifications;
    if (wait.events) {
        notifications = wait.events->subscribe<DeviceNotiEvent>(context.get(),
            [done, notificationEnds = wait.notificationEnds, fetch = wait.fetch](
                const DeviceNotiEvent &event) {
                if (!isDudovOradeStoreNotification(event.messageType))
                    return;
                if (notificationEnds)
                    done.safeComplete();
                else if (fetch)
                    fetch();
            });
    }
    if (wait.bloc && wait.ended) {
        QObject::connect(wait.bloc.data(), &BlocBase::stateChanged, context.get(),
            [done, bloc = wait.bloc, ended = wait.ended] {
                if (bloc && ended(bloc->state()))
                    done.safeComplete();
            });
    }
    // Polling covers a notification that never comes: an install's 90 s at one fetch per 2 s makes
    // about 45 fetches.
    TimerHandle poll = wait.clock->periodic(
        DudovOradeStoreWait::PollEvery, context.get(), [done, fetch = wait.fetch] {
            if (!done.isCompleted() && fetch)
                fetch();
        });
    TimerHandle timeout
        = wait.clock->singleShot(wait.timeout, context.get(), [done] { done.safeComplete(); });
    co_await done.future();
}

} // namespace orvia
