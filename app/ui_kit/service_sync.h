#pragma once

#include "core/clock.h"
#include "models/tidal_subscription.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// The rules of a service's playlist sync as the settings pages show it: which sync is
// running, whether another service's sync is in the way, the labels of the sync types, the
// polling of a running sync and the "sync now" flow.

// The translation key of the toast "another service is syncing" when `syncingName` (the
// service the streamer is synchronising) is neither empty, "NONE" nor `serviceType` itself;
// compared trimmed and in any letter case. Only TIDAL, QOBUZ and BUGS have such a toast.
[[nodiscard]] std::optional<QString> otherServiceSyncingToast(
    const QString &serviceType, const QString &syncingName);

// A sync of `serviceType` counts as running: never while another service syncs; else when a
// sync started from the page runs (`syncing`) or the streamer reports one.
[[nodiscard]] bool isServiceSyncBusy(
    const QString &serviceType, const TidalSyncState &state, bool syncing);

// The translated explanation of the sync, naming `service`.
[[nodiscard]] QString syncInfoText(const QString &service);

// The translated label of a sync type in the progress dialog; empty for unknown types.
[[nodiscard]] QString syncTypeLabel(const QString &syncType);
// The translation key behind syncTypeLabel; empty for unknown types.
[[nodiscard]] QString syncTypeLabelKey(const QString &syncType);

struct ServiceSyncPoll
{
    static constexpr int MaxPolls = 300;
    static constexpr std::chrono::milliseconds Interval{1000};

    std::function<QCoro::Task<TidalSyncState>()> fetch;
    // Asked before each poll: true ends the polling (the page went, the user cancelled).
    std::function<bool()> shouldStop;
    std::function<void(const TidalSyncState &)> onState;
};

// Follows a sync: at most MaxPolls polls, Interval apart. Polling goes on while the streamer
// reports a running sync, and once more after the first poll when `startApp` (the streamer
// may not report a sync it was just asked to start). A failing fetch ends the polling with
// its error. `clock` must outlive the task.
QCoro::Task<> pollServiceSync(ServiceSyncPoll poll, bool startApp, Clock &clock);

// What the "sync now" flow needs of the page, the streamer and the dialogs.
struct ServiceSyncNowHooks
{
    // The signed-in member has an access token.
    std::function<bool()> hasMemberLogin;
    // The streamer's sync state for a service type; may throw.
    std::function<QCoro::Task<TidalSyncState>(QString serviceType)> fetchState;
    // The page is still shown.
    std::function<bool()> pageShown;
    std::function<void(QString key)> toast;
    // The confirmation dialog; true only on confirm. `message` is already translated.
    std::function<QCoro::Task<bool>(QString message)> confirm;
    // The page's own state holder counts a sync as running.
    std::function<bool()> isBusy;
    std::function<QCoro::Task<>(bool startApp)> start;
    // Completes when the page's state holder is no longer busy.
    std::function<QCoro::Task<>()> waitIdle;
    // The progress dialog, which the user cannot dismiss; closed after the work, also on error.
    std::function<void()> openProgress;
    std::function<void()> closeProgress;
};

// "Sync now" of a service: without a member login only a toast; another service syncing, a
// toast; nothing running, a confirmation and then a new sync; a sync already running (or
// started while the confirmation was open), progress that follows it without a second start.
// A failing read of the sync state counts as idle; a failing start or wait closes the
// progress and reaches the caller.
QCoro::Task<> confirmServiceSyncNow(
    ServiceSyncNowHooks hooks, QString serviceLabel, QString serviceType);

// The sync type labels for QML, as the singleton ServiceSync.
class ServiceSyncQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ServiceSync)
    QML_SINGLETON

public:
    using QObject::QObject;

    QString syncTypeLabel(const QString &syncType) const { return orvia::syncTypeLabel(syncType); }
};

} // namespace orvia
