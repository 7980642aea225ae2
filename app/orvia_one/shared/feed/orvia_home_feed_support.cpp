/*
 * Supplies the fallback behaviour of the feed interfaces and the stock sign-in check. The defaults
 * return real coroutines (an empty list, the list passed in, true, or the given load run as it
 * is), so a feed can await them like an app's own override. ensureOrviaSignIn looks for a token
 * first and asks the streamer only when there is none; its verdict comes from the AuthBloc's
 * current user, not from the reply.
 */
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/shared/auth/auth_bloc.h"

#include <QPointer>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<QList<ContentModule>> noSections()
{
    co_return QList<ContentModule>{};
}

// `load` is taken by value and so lives in the coroutine frame: what the callable captured
// outlives the task it starts.
QCoro::Task<> runBare(std::function<QCoro::Task<>()> load)
{
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

QCoro::Task<QList<ContentModule>> unchanged(QList<ContentModule> modules)
{
    co_return modules;
}

QCoro::Task<bool> available()
{
    co_return true;
}

// Turns the end of the member read, good or failed, into one completion of `settle`; the waiter
// needs to know that it is over, not what it brought.
QCoro::Task<> settleReply(AuthUserReply answer, Completer<> settle)
{
    try {
        QCoro::Task<ResultValue<OrviaUser>> waiting = answer.future();
        co_await std::move(waiting);
    } catch (...) {
        // A failed read leaves the member as it was; the caller looks again.
    }
    safeComplete(settle);
}

QCoro::Task<> awaitSettled(Completer<> done)
{
    QCoro::Task<> waiting = done.future();
    co_await std::move(waiting);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::secondaryModules(QString, QString)
{
    return ORVIA_UNIT::noSections();
}

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::recentModules(QString)
{
    return ORVIA_UNIT::noSections();
}

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::myPlaylistModules(QString)
{
    return ORVIA_UNIT::noSections();
}

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::fillArtistImages(
    QList<ContentModule> modules)
{
    return ORVIA_UNIT::unchanged(std::move(modules));
}

bool OrviaHomeFeedStreamer::switching() const
{
    return DeviceSwitchQuietGate::isRaised();
}

QCoro::Task<> OrviaHomeFeedStreamer::runDeviceRefresh(std::function<QCoro::Task<>()> load)
{
    return ORVIA_UNIT::runBare(std::move(load));
}

QCoro::Task<> OrviaHomeFeedStreamer::runFirstLoad(std::function<QCoro::Task<>()> load)
{
    return ORVIA_UNIT::runBare(std::move(load));
}

QCoro::Task<bool> OrviaHomeFeedNavigation::channelAvailable(QString)
{
    return ORVIA_UNIT::available();
}

QCoro::Task<bool> ensureOrviaSignIn(
    AuthBloc *authBloc, DeviceAccountSyncStatus *sync, QString controlBase, Clock *clock)
{
    // The AuthBloc may go during the waits below; hasToken then answers false.
    QPointer auth(authBloc);
    if (sync) {
        QCoro::Task<> waiting = sync->waitUntilOrviaReady();
        co_await std::move(waiting);
    }
    const auto hasToken = [auth] {
        const std::optional<OrviaUser> user = auth ? auth->currentUser() : std::nullopt;
        return user && !user->accessToken.isEmpty();
    };
    if (hasToken())
        co_return true;
    if (!auth || std::holds_alternative<AuthUnauthenticatedState>(auth->state())
        || controlBase.isEmpty())
        co_return false;
    const AuthUserReply reply;
    auth->add(
        AuthLoadFromDeviceEvent{.controlBase = controlBase, .completer = reply, .quiet = false});
    // The member read is bounded: a streamer that does not answer leaves the feed signed out.
    const Completer<> settled;
    detach(ORVIA_UNIT::settleReply(reply, settled), u"orviaHome.signIn"_s);
    // The reply and the timer both complete `settled`, hence safeComplete on either side. A reply
    // after 3 s ends the wait at 3 s, silence ends it at 12 s.
    TimerHandle timeout;
    if (clock)
        timeout = clock->singleShot(
            std::chrono::seconds(12), nullptr, [settled] { safeComplete(settled); });
    QCoro::Task<> waiting = ORVIA_UNIT::awaitSettled(settled);
    co_await std::move(waiting);
    // Looks at the holder again, so a timeout or a failed read gives false unless a token is there
    // by now.
    co_return hasToken();
}

} // namespace orvia
