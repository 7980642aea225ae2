/*
 * Gives the login guard and the account re-sync their access to the root's sign-in holders. The
 * guard gets a set of functions per service, each watching its holder through a QPointer, so a
 * holder that is gone reads as not signed in. The re-sync gets one function that picks a holder by
 * service tag and looks it up in the root at each call.
 */
#include "orvia_one/app/service_login_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/auth/auth_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The holder's answer is dropped: the task tells only that the read has ended, and the result has
// to be read from the holder's state. A holder that is gone ends the task at once.
template<typename Holder>
QCoro::Task<> readServiceLogin(QPointer<Holder> holder, QString base)
{
    if (!holder)
        co_return;
    (void)co_await holder->blocToLoadFromDevice(std::move(base));
}

QCoro::Task<> readMemberLogin(QPointer<AuthBloc> holder, QString base)
{
    if (!holder)
        co_return;
    AuthUserReply reply;
    // The event has to be added before the wait, since it is what carries the reply to the holder
    // that completes it.
    holder->add(AuthLoadFromDeviceEvent{.controlBase = std::move(base), .completer = reply});
    (void)co_await reply.future();
}

// Each function keeps its own copy of the QPointer, so the set may outlive the holder: both
// questions then answer false and a load does nothing.
template<typename Holder>
ServiceLoginGuard::ServiceLogin serviceLoginOf(Holder &holder)
{
    const QPointer<Holder> guarded(&holder);
    return {
        .isSignedIn = [guarded] { return guarded && guarded->isSignedIn(); },
        .hasLinkedAccount = [guarded] { return guarded && guarded->hasLinkedAccount(); },
        .loadFromDevice
        = [guarded](QString base) { return readServiceLogin(guarded, std::move(base)); },
    };
}

// The video service signs in with the maker's account, which counts only with its token.
ServiceLoginGuard::ServiceLogin memberLoginOf(AuthBloc &holder)
{
    // hasLinkedAccount is left empty for this login, so a caller must test it before calling it.
    const QPointer<AuthBloc> guarded(&holder);
    return {
        .isSignedIn =
            [guarded] {
                if (!guarded)
                    return false;
                const std::optional<OrviaUser> user = guarded->currentUser();
                return user && !user->accessToken.isEmpty();
            },
        .hasLinkedAccount = {},
        .loadFromDevice
        = [guarded](QString base) { return readMemberLogin(guarded, std::move(base)); },
    };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The holders are resolved here, once. The connection is passed as a getter, so the guard can ask
// for it when it needs it.
ServiceLoginGuard::Inputs serviceLoginGuardInputs(
    AppDependencies &root, DeviceAccountSyncStatus *accountSync, ToastBloc *toasts, Clock *clock)
{
    return {
        .tidal = serviceLoginOf(root.tidalAuthBloc()),
        .qobuz = serviceLoginOf(root.qobuzAuthBloc()),
        .bugs = serviceLoginOf(root.bugsAuthBloc()),
        .appleMusic = serviceLoginOf(root.appleMusicAuthBloc()),
        .kugou = serviceLoginOf(root.kugouAuthBloc()),
        .orviaTube = memberLoginOf(root.authBloc()),
        .accountSync = accountSync,
        .toasts = toasts,
        .connection = root.connectionGetter(),
        .clock = clock,
    };
}

std::function<void(QString serviceTag)> serviceLoginReload(AppDependencies &root)
{
    return [&root](QString serviceTag) {
        // Read at each call, so a reload goes to the streamer connected at that moment.
        const std::optional<QString> base = root.connection().controlApiBase();
        if (!base || base->isEmpty())
            return;
        const ServiceAuthLoadFromDeviceEvent event{.controlApiBase = *base};
        // Tags are compared exactly, with case: "QOBUZ" reloads Qobuz, "qobuz" reloads nothing.
        // One event type serves all five holders.
        if (serviceTag == "TIDAL"_L1)
            root.tidalAuthBloc().add(event);
        else if (serviceTag == "QOBUZ"_L1)
            root.qobuzAuthBloc().add(event);
        else if (serviceTag == "BUGS"_L1)
            root.bugsAuthBloc().add(event);
        else if (serviceTag == "APPLE_MUSIC"_L1)
            root.appleMusicAuthBloc().add(event);
        else if (serviceTag == "KUGOU"_L1)
            root.kugouAuthBloc().add(event);
    };
}

} // namespace orvia
