#pragma once

#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"

#include <QCoroTask>
#include <QPointer>

#include <chrono>
#include <functional>

namespace orvia {

class Clock;
class EventController;

// One wait of the store pane for the streamer to finish what it was asked: it ends at a store
// notification (or, when `notificationEnds` is false, fetches on one), at the first new state
// of the holder for which `ended` holds (the state at the start is not tested), or quietly at
// `timeout`. Meanwhile `fetch` runs every 2 s. Everything it listens to stops with it.
struct DudovOradeStoreWait
{
    static constexpr std::chrono::milliseconds PollEvery{2000};
    static constexpr std::chrono::milliseconds InstallTimeout{90'000};
    static constexpr std::chrono::milliseconds UninstallTimeout{30'000};
    static constexpr std::chrono::milliseconds DeleteDataTimeout{15'000};
    static constexpr std::chrono::milliseconds UpdateAllTimeout{180'000};

    // Null: no notification is heard.
    EventController *events = nullptr;
    // Must outlive the wait.
    Clock *clock = nullptr;
    // May go before the wait ends: no state is tested then.
    QPointer<DudovOradeBloc> bloc;
    std::function<bool(const DudovOradeState &)> ended = {};
    bool notificationEnds = true;
    // The pane's background fetch; it does nothing once the pane is gone.
    std::function<void()> fetch = {};
    std::chrono::milliseconds timeout = InstallTimeout;
};

QCoro::Task<> awaitDudovOradeStore(DudovOradeStoreWait wait);

// The first app of `state` with `packageName`, or null.
[[nodiscard]] const DudovOradeApp *findDudovOradeApp(
    const DudovOradeState &state, const QString &packageName);

} // namespace orvia
