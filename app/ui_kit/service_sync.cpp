/*
 * Decides whether a service's sync may start and drives it from question to progress.
 * confirmServiceSyncNow reads the streamer's state through readUnlessBlocked, asks if nothing
 * runs, reads again, then wraps either a fresh start or followRunningSync in runWithProgress. The
 * hooks are passed by value from task to task, so each coroutine frame owns the callbacks it
 * calls. pollServiceSync stands apart as the loop that watches a running sync, and the remaining
 * functions compare service names or map them to text.
 */
#include "ui_kit/service_sync.h"

#include <QPair>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

TidalSyncState idleSyncState()
{
    // NONE is a name otherServiceSyncingToast lets through, so a failed read does not block the
    // flow.
    return TidalSyncState{.syncType = QString(), .syncingName = u"NONE"_s};
}

// The awaited tasks below are built as locals first: GCC 12 destroys temporaries made inside a
// co_await expression twice.
QCoro::Task<TidalSyncState> readStateOrIdle(ServiceSyncNowHooks hooks, QString serviceType)
{
    // A streamer that cannot tell is treated as syncing nothing: the user may still start.
    try {
        // The call and the await both sit inside the try, so a standard exception from either
        // becomes the idle state.
        QCoro::Task<TidalSyncState> read = hooks.fetchState(std::move(serviceType));
        co_return co_await std::move(read);
    } catch (const std::exception &) {
        co_return idleSyncState();
    }
}

// The streamer's sync state, or nothing when the flow ends here: the page went, or another
// service is syncing (a toast says which).
QCoro::Task<std::optional<TidalSyncState>> readUnlessBlocked(
    ServiceSyncNowHooks hooks, QString serviceType)
{
    QCoro::Task<TidalSyncState> read = readStateOrIdle(hooks, serviceType);
    const TidalSyncState state = co_await std::move(read);
    // Checked before the toast, so a page that went away during the read shows none.
    if (!hooks.pageShown())
        co_return std::nullopt;
    if (const auto key = otherServiceSyncingToast(serviceType, state.syncingName)) {
        hooks.toast(*key);
        co_return std::nullopt;
    }
    co_return state;
}

QCoro::Task<> runWithProgress(ServiceSyncNowHooks hooks, std::function<QCoro::Task<>()> work)
{
    hooks.openProgress();
    // Keeping the exception lets one closeProgress call serve success and failure before the error
    // goes on to the caller.
    std::exception_ptr failure;
    try {
        co_await work();
    } catch (...) {
        failure = std::current_exception();
    }
    hooks.closeProgress();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> followRunningSync(ServiceSyncNowHooks hooks)
{
    // A busy page already has the sync in hand, so this only waits; otherwise start(false) follows
    // the sync the streamer reported.
    if (hooks.isBusy())
        co_await hooks.waitIdle();
    else
        co_await hooks.start(false);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<QString> otherServiceSyncingToast(
    const QString &serviceType, const QString &syncingName)
{
    const QString name = syncingName.trimmed().toUpper();
    const QString own = serviceType.trimmed().toUpper();
    if (name.isEmpty() || name == "NONE"_L1 || name == own)
        return std::nullopt;
    if (name == "TIDAL"_L1)
        return u"syncing_tidal"_s;
    if (name == "QOBUZ"_L1)
        return u"syncing_qobuz"_s;
    if (name == "BUGS"_L1)
        return u"syncing_bugs"_s;
    // An unlisted service does not block: callers go on as if no other service were syncing.
    return std::nullopt;
}

bool isServiceSyncBusy(const QString &serviceType, const TidalSyncState &state, bool syncing)
{
    // Tested first, so another service wins over the page's flag: for QOBUZ with syncingName TIDAL
    // the result is false even when syncing is true.
    if (otherServiceSyncingToast(serviceType, state.syncingName))
        return false;
    return syncing || state.isRunning();
}

QString syncInfoText(const QString &service)
{
    // A table without the text gives back the key, which has no place for the name.
    const QString text = qtTrId("sync_info_comment");
    return text.contains("%1"_L1) ? text.arg(service) : text;
}

QString syncTypeLabelKey(const QString &syncType)
{
    static const std::array<QPair<QLatin1StringView, QLatin1StringView>, 7> keys{{
        {"PLAYLIST"_L1, "sync_type_playlist"_L1},
        {"FAVORITE_TRACK"_L1, "sync_type_favorite_track"_L1},
        {"FAVORITE_VIDEO"_L1, "sync_type_favorite_video"_L1},
        {"FAVORITE_ALBUM"_L1, "sync_type_favorite_album"_L1},
        {"FAVORITE_ARTIST"_L1, "sync_type_favorite_artist"_L1},
        {"FAVORITE_PLAYLIST"_L1, "sync_type_favorite_playlist"_L1},
        {"MY_PLAYLIST_FAVORITE"_L1, "sync_type_favorite_my_playlist"_L1},
    }};
    // Case is folded but spaces are kept: favorite_album finds its row, a padded name does not.
    const QString type = syncType.toUpper();
    for (const auto &[name, key] : keys) {
        if (type == name)
            return key;
    }
    return {};
}

QString syncTypeLabel(const QString &syncType)
{
    const QString key = syncTypeLabelKey(syncType);
    return key.isEmpty() ? QString() : qtTrId(key.toUtf8().constData());
}

QCoro::Task<> pollServiceSync(ServiceSyncPoll poll, bool startApp, Clock &clock)
{
    for (int count = 0; count < ServiceSyncPoll::MaxPolls; ++count) {
        if (poll.shouldStop())
            co_return;
        const TidalSyncState state = co_await poll.fetch();
        poll.onState(state);
        // With startApp, an idle first answer still leads to a second poll; an idle second answer
        // ends the loop.
        if (!state.isRunning() && !(startApp && count == 0))
            co_return;
        // No wait follows the last poll, so 300 polls have at most 299 pauses of one second
        // between them.
        if (count + 1 < ServiceSyncPoll::MaxPolls)
            co_await clock.delay(ServiceSyncPoll::Interval);
    }
}

QCoro::Task<> confirmServiceSyncNow(
    ServiceSyncNowHooks hooks, QString serviceLabel, QString serviceType)
{
    if (!hooks.hasMemberLogin()) {
        hooks.toast(u"orvia_logout_function_not_support"_s);
        co_return;
    }
    QCoro::Task<std::optional<TidalSyncState>> read = readUnlessBlocked(hooks, serviceType);
    std::optional<TidalSyncState> state = co_await std::move(read);
    if (!state)
        co_return;
    if (!hooks.isBusy() && !state->isRunning()) {
        const QString message = syncInfoText(serviceLabel) + "\n\n"_L1 + qtTrId("sync_title_req");
        QCoro::Task<bool> question = hooks.confirm(message);
        const bool confirmed = co_await std::move(question);
        if (!confirmed || !hooks.pageShown())
            co_return;
        // A sync may have started on the streamer while the question was open.
        QCoro::Task<std::optional<TidalSyncState>> reread = readUnlessBlocked(hooks, serviceType);
        state = co_await std::move(reread);
        if (!state)
            co_return;
        if (!hooks.isBusy() && !state->isRunning()) {
            const auto start = hooks.start;
            QCoro::Task<> run = runWithProgress(hooks, [start]() { return start(true); });
            co_await std::move(run);
            co_return;
        }
    }
    // Reached when a sync ran at the first read or began during the question. followRunningSync
    // gets its own copy of the hooks, so its task does not depend on the lambda's captures.
    QCoro::Task<> follow = runWithProgress(hooks, [hooks]() { return followRunningSync(hooks); });
    co_await std::move(follow);
}

} // namespace orvia

#include "moc_service_sync.cpp"
