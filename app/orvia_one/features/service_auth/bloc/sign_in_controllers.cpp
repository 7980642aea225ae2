/*
 * Runs the signed-out views' taps as detached coroutines, so the invokable methods return without
 * waiting for the outcome. Each coroutine holds a QPointer to its controller and tests it after a
 * wait before touching members, since the controller can be destroyed with its view meanwhile.
 * Apple Music's flow is guarded by the signingIn flag, and Kugou's passes through the shared
 * region check.
 */
#include "orvia_one/features/service_auth/bloc/sign_in_controllers.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<bool> allowKugouRegionEntry(KugouAuthBloc *kugou, QPointer<QObject> context,
    std::function<void(const QString &key)> toastKey)
{
    const ResultValue<> reply = co_await kugou->blocToCheckIp();
    if (!context)
        co_return false;
    // Only a definite true passes; a reply with no data, such as a failed check, is refused just
    // like false.
    if (reply.data == std::optional(true))
        co_return true;
    // The error's message is itself passed as the toast key; an empty message or a plain false
    // falls back to the general key.
    toastKey(reply.error && !reply.error->message.isEmpty() ? reply.error->message
                                                            : u"kugou_ip_blocked"_s);
    co_return false;
}

AppleMusicSignInController::AppleMusicSignInController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

AppleMusicSignInController::~AppleMusicSignInController() = default;

void AppleMusicSignInController::signIn()
{
    if (m_signingIn)
        return;
    // Set before the coroutine starts, so a second tap during the delay or the load returns at the
    // check above.
    setSigningIn(true);
    detach(signInViaMobileConnect(), u"appleMusic.signIn"_s);
}

void AppleMusicSignInController::setSigningIn(bool running)
{
    if (m_signingIn == running)
        return;
    m_signingIn = running;
    Q_EMIT changed();
}

QCoro::Task<> AppleMusicSignInController::signInViaMobileConnect()
{
    QPointer self(this);
    m_inputs.toastKey(u"apple_music_mobile_login_desc"_s);
    co_await m_inputs.clock->delay(HintDelay);
    if (!self)
        co_return;
    // Read after the delay, so a streamer connected during the hint counts. Without one the load
    // is skipped, but the flag is still cleared below and the view can be tapped again.
    const QString base = m_inputs.controlApiBase().value_or(QString());
    if (!base.isEmpty()) {
        (void)co_await m_inputs.loadFromDevice(base);
        if (!self)
            co_return;
    }
    setSigningIn(false);
}

KugouSignedOutController::KugouSignedOutController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

KugouSignedOutController::~KugouSignedOutController() = default;

void KugouSignedOutController::openSmsLogin()
{
    detach(openAfterRegionCheck(), u"kugou.openSmsLogin"_s);
}

QCoro::Task<> KugouSignedOutController::openAfterRegionCheck()
{
    QPointer<QObject> self(this);
    const bool allowed = co_await allowKugouRegionEntry(m_inputs.kugou, self, m_inputs.toastKey);
    // A refusal has already shown its toast inside the check, so nothing more is said here.
    if (allowed && self)
        m_inputs.openSmsLogin();
}

} // namespace orvia

#include "moc_sign_in_controllers.cpp"
