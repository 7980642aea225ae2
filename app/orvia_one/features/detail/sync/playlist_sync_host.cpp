/*
 * Runs a check of a linked playlist as a chain of coroutines, from a new header id through the
 * comparison to a dialog, a busy operation and the page update. One state value (header id, done,
 * running) decides whether a check may start, and only one runs at a time. Each coroutine can
 * outlive the host or see the header change while it waits, so it holds a guarded pointer to the
 * host and tests it after a wait before touching members. Long operations capture the service and
 * copies of their data, not the host.
 */
#include "orvia_one/features/detail/sync/playlist_sync_host.h"

#include "core/app_error.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"
#include "sources/bugs/bugs_source_context.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playable_queue_helpers.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ToastMs = 3000;
// The cloud's side in the sync texts; not translated, as the service names are not.
constexpr auto Orvia = u"Orvia";

QString text(const char *key)
{
    return qtTrId(key);
}

// The message of a failed operation: the refusal of a copy the target cannot hold says so;
// every other failure is one "sync_fail".
QString failureKey(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppError &error) {
        if (error.key() == PlaylistSyncService::TooLongKey)
            return error.key();
    } catch (...) { }
    return u"sync_fail"_s;
}

QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return Logging::describe(error);
    } catch (...) {
        return u"unknown error"_s;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistSyncHost::PlaylistSyncHost(
    const PlaylistSyncHostServices &services, Page page, QObject *parent)
    : QObject(parent), m_services(services), m_page(std::move(page))
{ }

PlaylistSyncHost::~PlaylistSyncHost() = default;

QString PlaylistSyncHost::bugsDeviceId(const std::optional<QString> &streamerToken)
{
    return BugsSourceContext::deviceIdFor(streamerToken);
}

void PlaylistSyncHost::setState(const PlaylistSyncHostState &next)
{
    // Callers pass a whole changed copy, so several fields change under one signal, and an equal
    // state emits none.
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged();
}

void PlaylistSyncHost::setHeader(ContentItem header)
{
    // The flag makes the very first header count as new even when its id is empty and so equals
    // the default state's id.
    const bool first = !m_hasHeader;
    const bool newId = first || header.id != m_state.headerId;
    // Stored even when the id is unchanged, so m_header is the latest content although no new
    // check starts.
    m_header = std::move(header);
    m_hasHeader = true;
    if (!newId)
        return;
    PlaylistSyncHostState next = m_state;
    next.headerId = m_header.id;
    next.done = false;
    setState(next);
    // Started after the state is reset, because maybeCheck refuses while done is set. If an older
    // check is still running this call returns at once, and the older one picks up the new header
    // when it ends.
    detach(maybeCheck(), u"playlistSync.check"_s);
}

std::shared_ptr<PlaylistSyncService> PlaylistSyncHost::buildService() const
{
    const PlaylistSyncHostServices &s = m_services;
    // The lambdas hold pointers to the shared services and not to the host, so the service can go
    // on after the host is destroyed. Tokens are read at each call, so a sign-in or sign-out in
    // between is noticed.
    return std::make_shared<PlaylistSyncService>(PlaylistSyncService::Inputs{.services = s.services,
        .clock = s.clock,
        .cloudToken = [member = &s.member]() -> std::optional<QString> {
            const std::optional<OrviaUser> user = member->member();
            return user ? std::optional(user->accessToken) : std::nullopt;
        },
        .qobuzToken = [sessions = &s.sessions] { return sessions->qobuzToken(); },
        .tidalUser = [sessions = &s.sessions] { return sessions->tidalUser(); },
        .bugsToken = [sessions = &s.sessions] { return sessions->bugsToken(); },
        .bugsDeviceId = [sessions = &s.sessions] { return sessions->bugsDeviceId(); }});
}

bool PlaylistSyncHost::isOwnLinkedPlaylist(const ContentItem &header) const
{
    // Passing this test is what lets maybeCheck dereference the provider without a test of its
    // own.
    if (!orvia_sync_detail::orviaSyncPlaylistItem(header)
        || !PlaylistSyncService::providerOf(header))
        return false;
    const std::optional<OrviaUser> member = m_services.member.member();
    const Json *owner = presentMember(header.raw, "ownerId");
    // A header without an ownerId counts as someone else's playlist.
    return member && member->isAuthenticated() && owner && valueText(owner) == member->orviaId;
}

QCoro::Task<bool> PlaylistSyncHost::readSyncMode()
{
    try {
        QCoro::Task<bool> reading = m_services.sessions.syncMode();
        co_return co_await std::move(reading);
    } catch (const std::exception &error) {
        // An unreadable mode counts as off, so a failure here ends the check without a message to
        // the member.
        Logging::w(u"[playlist-sync] sync mode not read"_s, Logging::describe(error));
    }
    co_return false;
}

QCoro::Task<> PlaylistSyncHost::maybeCheck()
{
    if (m_state.done || m_state.running || !isOwnLinkedPlaylist(m_header))
        co_return;
    // Copied because setHeader can replace m_header while the check waits; the copy is compared
    // with it at the end.
    const ContentItem header = m_header;
    const PlaylistSyncProvider provider = *PlaylistSyncService::providerOf(header);
    PlaylistSyncHostState running = m_state;
    running.running = true;
    setState(running);
    QPointer self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<> checking = checkAndAsk(header, provider);
        co_await std::move(checking);
    } catch (...) {
        // Kept for later so that running is cleared first; otherwise one failed check would block
        // every later one on this host.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Starts from the current state, not from the copy made before the wait: setHeader may have
    // changed the header id and checkAndAsk may have set done meanwhile.
    PlaylistSyncHostState idle = m_state;
    idle.running = false;
    setState(idle);
    if (failure)
        std::rethrow_exception(failure);
    // The page moved on to another playlist while this one was checked: that one's turn now.
    if (m_header.id != header.id)
        co_await maybeCheck();
}

QCoro::Task<> PlaylistSyncHost::checkAndAsk(ContentItem header, PlaylistSyncProvider provider)
{
    QPointer self(this);
    const bool syncing = co_await readSyncMode();
    // Leaving here keeps done false, so a header that arrived during the wait can still get its
    // own check.
    if (!self || !syncing || m_state.done || m_header.id != header.id)
        co_return;
    const std::shared_ptr<PlaylistSyncService> service = buildService();
    const PlaylistSyncCheck check = co_await service->check(header);
    if (!self || m_state.done || m_header.id != header.id)
        co_return;
    // A count of zero is not used as a correction.
    if (check.orviaTrackCount > 0)
        patchStaleOrviaTrackCount(header, check.orviaTrackCount);
    // Marked done before anything is asked, so closing a dialog without a choice, or a failed
    // operation after it, does not bring the question back for this header id.
    PlaylistSyncHostState done = m_state;
    done.done = true;
    setState(done);
    switch (check.result) {
    case PlaylistSyncCheckResult::notFound: {
        QCoro::Task<> asking = showNotFoundFlow(service, header, provider);
        co_await std::move(asking);
        break;
    }
    case PlaylistSyncCheckResult::mismatch: {
        QCoro::Task<> asking = showMismatchFlow(service, header, check);
        co_await std::move(asking);
        break;
    }
    case PlaylistSyncCheckResult::unavailable:
        toastUnavailable(check, provider);
        break;
    case PlaylistSyncCheckResult::none:
        break;
    }
}

void PlaylistSyncHost::patchStaleOrviaTrackCount(const ContentItem &header, qint64 count)
{
    const std::optional<qint64> stored
        = integerPartOrDecimalText(presentMember(header.raw, "trackCount"));
    // A stored count of none never equals the number, so it is patched as well.
    if (stored == count || !m_page.patchHeader)
        return;
    m_page.patchHeader(DetailHeaderPatched{.trackCount = count});
}

void PlaylistSyncHost::toastUnavailable(
    const PlaylistSyncCheck &check, PlaylistSyncProvider provider)
{
    const QString name = playlistSyncDisplayName(provider);
    const QString message = check.unavailable == PlaylistSyncUnavailable::signedOut
        ? text("service_account_status_error").arg(name)
        : text("sync_check_fail").arg(name);
    m_services.toasts.show(message, toast::ToastPosition::Bottom, ToastMs);
}

QCoro::Task<std::optional<int>> PlaylistSyncHost::showRadioDialog(
    QString message, QStringList options)
{
    return m_services.dialogs.showChoiceDialog(text("tidal_setting_sync"), std::move(message),
        std::move(options), text("confirm"), text("cancel"));
}

QCoro::Task<bool> PlaylistSyncHost::confirm(QString message)
{
    OrviaDialogOptions options{.title = text("tidal_setting_sync"),
        .message = std::move(message),
        .confirmText = text("confirm"),
        .cancelText = text("cancel")};
    QCoro::Task<std::optional<bool>> asking
        = m_services.dialogs.showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // Only an explicit yes confirms; a refusal and a dialog closed without an answer both give
    // false.
    co_return answer == std::optional(true);
}

QCoro::Task<> PlaylistSyncHost::showMismatchFlow(
    std::shared_ptr<PlaylistSyncService> service, ContentItem header, PlaylistSyncCheck check)
{
    QPointer self(this);
    // Needs a check that carries a snapshot; it is dereferenced untested.
    const PlaylistSyncSnapshot snapshot = *check.snapshot;
    const QString name = snapshot.displayName;
    const QString serviceSide = name + u'(' + QString::number(snapshot.trackCount) + u')';
    const QString cloudSide
        = QString::fromUtf16(Orvia) + u'(' + QString::number(check.orviaTrackCount) + u')';
    // With the name "Tidal", 12 tracks there and 10 in the cloud, the choices read "Tidal(12) ->
    // Orvia(10)" and "Orvia(10) -> Tidal(12)". The order matters: index 0 is read below as copying
    // from the service to the cloud.
    const QStringList options{
        serviceSide + u" -> "_s + cloudSide, cloudSide + u" -> "_s + serviceSide};
    QCoro::Task<std::optional<int>> choosing
        = showRadioDialog(text("sync_check_comment").arg(name), options);
    const std::optional<int> choice = co_await std::move(choosing);
    if (!self || !choice)
        co_return;
    const bool fromService = *choice == 0;
    // The first side named is the one overwritten.
    const QString cloud = QString::fromUtf16(Orvia);
    const QString overwritten = fromService ? cloud : name;
    const QString source = fromService ? name : cloud;
    QCoro::Task<bool> confirming = confirm(text("sync_check_comment_2").arg(overwritten, source));
    const bool confirmed = co_await std::move(confirming);
    if (!self || !confirmed)
        co_return;
    // Everything is captured by value, and the shared pointer keeps the service alive until the
    // operation ends, even if the page closes first.
    std::function<QCoro::Task<std::optional<QString>>()> operation
        = [service, header, snapshot, fromService] {
              return service->syncDirection(header, snapshot, fromService);
          };
    QCoro::Task<BusyOutcome> running = runWithBusy(std::move(operation));
    const BusyOutcome outcome = co_await std::move(running);
    if (!self || !outcome.succeeded)
        co_return;
    // Copying to the service leaves the cloud playlist's content as it was, so only the update
    // mark is passed on. In the other direction the page also takes the snapshot's client key,
    // title and track count; an empty title is passed as none.
    if (!fromService) {
        applySyncSuccess(header, outcome.lastUpdate);
        co_return;
    }
    const QString title = playlistSyncServiceTitle(snapshot);
    applySyncSuccess(header, outcome.lastUpdate, playlistSyncClientKey(snapshot),
        title.isEmpty() ? std::nullopt : std::optional(title), snapshot.trackCount);
}

QCoro::Task<> PlaylistSyncHost::showNotFoundFlow(
    std::shared_ptr<PlaylistSyncService> service, ContentItem header, PlaylistSyncProvider provider)
{
    QPointer self(this);
    const QString name = playlistSyncDisplayName(provider);
    const QStringList options{text("app_playlist_copy").arg(name), text("orvia_playlist_delete")};
    QCoro::Task<std::optional<int>> choosing
        = showRadioDialog(text("sync_check_content").arg(name), options);
    const std::optional<int> choice = co_await std::move(choosing);
    if (!self || !choice)
        co_return;
    // Index 0 is the copy option in the list above and index 1 the deletion.
    const bool recreate = *choice == 0;
    if (!recreate) {
        // The member's own playlist goes for good: asked once more.
        QCoro::Task<bool> confirming = confirm(text("orvia_playlist_delete_confirm"));
        const bool confirmed = co_await std::move(confirming);
        if (!self || !confirmed)
            co_return;
    }
    std::function<QCoro::Task<std::optional<QString>>()> operation
        = [service, header, provider, recreate] {
              return service->recreateThirdPartyOrDeleteOrvia(provider, recreate, header);
          };
    QCoro::Task<BusyOutcome> running = runWithBusy(std::move(operation));
    const BusyOutcome outcome = co_await std::move(running);
    if (!self || !outcome.succeeded)
        co_return;
    if (recreate) {
        applySyncSuccess(header, outcome.lastUpdate);
        co_return;
    }
    // After a deletion there is no playlist left to patch or reload, so the page is left instead.
    m_services.toasts.show(text("delete_playlist_success"), toast::ToastPosition::Bottom, ToastMs);
    m_services.exit.leavePage();
}

QCoro::Task<PlaylistSyncHost::BusyOutcome> PlaylistSyncHost::runWithBusy(
    std::function<QCoro::Task<std::optional<QString>>()> operation)
{
    // Turns an operation that may throw into an outcome: a failure is logged, shown while the host
    // lives, and returned as not succeeded, so callers need no try of their own.
    QPointer self(this);
    // Closed whatever happens, also once the host is gone: nothing else would close it.
    const QPointer<OrviaDialogRequest> busy
        = m_services.dialogs.openBusyDialog(text("sync_ing"), text("tidal_sync_dialog_wait"));
    BusyOutcome outcome;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<QString>> running = operation();
        outcome.lastUpdate = co_await std::move(running);
        // Reached only if the wait did not throw. The flag is separate because a successful
        // operation may return no lastUpdate.
        outcome.succeeded = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logging::w(u"[playlist-sync] failed: "_s + describe(failure));
        if (self)
            m_services.toasts.show(qtTrId(failureKey(failure).toUtf8().constData()),
                toast::ToastPosition::Bottom, ToastMs);
    }
    // The guarded pointer is null if the dialog request is already gone. No test of the host here,
    // so the dialog closes after the page has too.
    if (busy)
        busy->close(std::nullopt);
    co_return outcome;
}

void PlaylistSyncHost::applySyncSuccess(const ContentItem &header,
    const std::optional<QString> &lastUpdate, const std::optional<QString> &clientKey,
    const std::optional<QString> &title, const std::optional<qint64> &trackCount)
{
    // The header is patched before the reload, because the reload uses the page's header and would
    // otherwise start from the old values. With nothing to correct the patch is skipped, but the
    // reload still happens.
    if (lastUpdate || (clientKey && !clientKey->isEmpty()) || trackCount || title) {
        if (m_page.patchHeader)
            m_page.patchHeader(DetailHeaderPatched{.lastUpdate = lastUpdate,
                .clientKey = clientKey,
                .trackCount = trackCount,
                .title = title});
    }
    if (m_page.reload)
        m_page.reload();
    m_services.toasts.show(text("sync_success"), toast::ToastPosition::Bottom, ToastMs);
    m_services.events.publish(PlaylistEditedEvent{.playlistId = header.id});
    const QString memberId = orviaMemberEntityId(header);
    // The playlist may be known under a second id; it gets its own event only when it is present
    // and different, so the same id is not announced twice.
    if (!memberId.isEmpty() && memberId != header.id)
        m_services.events.publish(PlaylistEditedEvent{.playlistId = memberId});
    m_services.events.publish(HomeMyPlaylistRefreshRequestedEvent{});
}

} // namespace orvia

#include "moc_playlist_sync_host.cpp"
