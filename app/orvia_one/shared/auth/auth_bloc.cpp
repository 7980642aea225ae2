/*
 * Holds who is signed in and moves that state on restore, login, logout and account reads from the
 * streamer. Each request arrives as an event; its handler waits on the use cases, emits the new
 * state and, where the event carries a completer, hands the answer back through it. Logins,
 * logouts and changes found on the streamer pass through two helpers that emit first and then
 * publish the change to the rest of the app. Since the bloc can go away during a wait, handlers
 * that use it afterwards test a guarded pointer first.
 */
#include "orvia_one/shared/auth/auth_bloc.h"

#include "core/busy_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "usecases/auth_use_cases.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The pointer leads into `state` itself and must not be kept past the next emit.
const AuthAuthenticatedState *authenticatedOf(const AuthState &state)
{
    return std::get_if<AuthAuthenticatedState>(&state);
}

// The member id of an authenticated state; nothing for any other state.
std::optional<QString> previousIdOf(const AuthState &state)
{
    if (const auto *signedIn = authenticatedOf(state))
        return signedIn->user.orviaId;
    return std::nullopt;
}

void logFailure(const QString &tag, std::exception_ptr failure)
{
    Logging::w(tag, ErrorValue::fromException(std::move(failure)).message);
}

// Given to the caller in place of an answer when the call threw: the code is "error" and the
// message is empty.
CloudCodeMessage failedCall()
{
    return CloudCodeMessage{.code = u"error"_s, .message = QString(), .password = std::nullopt};
}

// A plain function, so that the pointer is copied into the coroutine's own frame. Captures of a
// lambda that is itself a coroutine would end with the lambda, possibly while the logout still
// waits.
QCoro::Task<> logoutOf(AuthUseCases *auth)
{
    co_await auth->logout();
}

} // namespace ORVIA_UNIT
} // namespace

AuthBloc::AuthBloc(Inputs inputs, QObject *parent)
    : Bloc(AuthInitialState{}, parent)
    , m_auth(inputs.auth)
    , m_events(inputs.events)
    , m_busy(inputs.busy)
{
    on(&AuthBloc::onRestore);
    on(&AuthBloc::onLogin);
    on(&AuthBloc::onLogout);
    on(&AuthBloc::onLoadFromDevice);
    on(&AuthBloc::onDropSession);
    on(&AuthBloc::onSyncFromDevice);
    on(&AuthBloc::onCheckNickname);
    on(&AuthBloc::onSignUp);
    on(&AuthBloc::onFindId);
    on(&AuthBloc::onFindPw);
    on(&AuthBloc::onClearLoginError);
    // The handler uses `this`, so the subscription is kept in a member and cancelled on close.
    m_expirySubscription = m_events.subscribe<ServiceSessionExpiredEvent>(
        this, [this](const ServiceSessionExpiredEvent &event) { onSessionExpired(event.service); });
}

AuthBloc::~AuthBloc() = default;

void AuthBloc::close()
{
    // Cancelled before the base closes, so that a session expiry cannot add a logout to a closed
    // bloc.
    m_expirySubscription.cancel();
    Bloc::close();
}

std::optional<OrviaUser> AuthBloc::currentUser() const
{
    if (const auto *signedIn = ORVIA_UNIT::authenticatedOf(state()))
        return signedIn->user;
    return std::nullopt;
}

bool AuthBloc::isAuthenticated() const
{
    return ORVIA_UNIT::authenticatedOf(state()) != nullptr;
}

// Only a login enters the loading state; the restore, the logout and the account reads run without
// it.
bool AuthBloc::isLoading() const
{
    return std::holds_alternative<AuthLoadingState>(state());
}

// As with the three getters below, the result is empty when nobody is signed in, so an empty
// string alone does not tell a signed-out state from a member without that field.
QString AuthBloc::userName() const
{
    return currentUser().value_or(OrviaUser{}).userName;
}

QString AuthBloc::memberId() const
{
    return currentUser().value_or(OrviaUser{}).orviaId;
}

QString AuthBloc::email() const
{
    return currentUser().value_or(OrviaUser{}).email;
}

QString AuthBloc::profileImage() const
{
    return currentUser().value_or(OrviaUser{}).profileImage;
}

QString AuthBloc::loginError() const
{
    if (const auto *failed = std::get_if<AuthLoginFailureState>(&state()))
        return failed->error.message;
    return {};
}

QCoro::Task<ResultValue<OrviaUser>> AuthBloc::blocToLogin(QString email, QString password)
{
    // The copy in the event and this one share a single answer: the handler completes the one, the
    // caller waits on the other.
    AuthUserReply reply;
    add(AuthLoginEvent{
        .completer = reply, .email = std::move(email), .password = std::move(password)});
    return reply.future();
}

QCoro::Task<CloudCodeMessage> AuthBloc::blocToCheckNickname(QString nickname)
{
    Completer<CloudCodeMessage> reply;
    add(AuthCheckNicknameEvent{.nickname = std::move(nickname), .completer = reply});
    return reply.future();
}

// Shows `user` and publishes a change only where there is one. `previous` is taken by value
// because callers pass the current state, which the emit replaces. A login skips the comparison
// and is published in every case.
void AuthBloc::emitAuthenticated(AuthState previous, const OrviaUser &user, const Emitter &emitter,
    bool fromLogin, bool refreshHome)
{
    if (emitter.isDone())
        return;
    emitter(AuthAuthenticatedState{user});
    const std::optional<QString> previousId = ORVIA_UNIT::previousIdOf(previous);
    if (!fromLogin) {
        const bool wasSignedInAs = previousId && !previousId->isEmpty();
        // With "m1" shown and "m2" read, a single account switch carrying both ids goes out, not a
        // logout followed by a login.
        if (wasSignedInAs && !user.orviaId.isEmpty() && *previousId != user.orviaId) {
            broadcast(OrviaUserAuthChange::accountSwitched, previousId, user.orviaId, refreshHome);
            return;
        }
        // The same member read again: the state above may bring newer details, but nothing is
        // published.
        if (wasSignedInAs && *previousId == user.orviaId)
            return;
        // A member found while the state is still the initial one is shown without a login being
        // published. After a signed-out state, the missing id counts as empty and differs from
        // "m1", so the login is published.
        const bool changed = !std::holds_alternative<AuthInitialState>(previous)
            && previousId.value_or(QString()) != user.orviaId;
        if (!changed)
            return;
    }
    broadcast(OrviaUserAuthChange::login, previousId, user.orviaId, refreshHome);
}

// The previous state supplies the id of the member who left. When it is the initial state, no home
// refresh is requested, even if the caller asks for one.
void AuthBloc::emitUnauthenticated(
    AuthState previous, const Emitter &emitter, bool isUserDelete, bool refreshHome)
{
    if (emitter.isDone())
        return;
    emitter(AuthUnauthenticatedState{});
    broadcast(isUserDelete ? OrviaUserAuthChange::userDelete : OrviaUserAuthChange::logout,
        ORVIA_UNIT::previousIdOf(previous), std::nullopt,
        refreshHome && !std::holds_alternative<AuthInitialState>(previous));
}

void AuthBloc::broadcast(OrviaUserAuthChange change, std::optional<QString> previousOrviaId,
    std::optional<QString> orviaId, bool refreshHome)
{
    // The member change is published ahead of the home refresh, so the request to reload follows
    // the news of whose home it is.
    m_events.publish(OrviaUserAuthChangedEvent{
        .change = change, .previousOrviaId = std::move(previousOrviaId), .orviaId = orviaId});
    if (refreshHome)
        m_events.publish(OrviaHomeRefreshRequestedEvent{});
}

void AuthBloc::onSessionExpired(const QString &service)
{
    // Expiries of other services do not touch this account, and a signed-out state has nothing
    // left to end.
    if (service != u"ORVIA"_s || std::holds_alternative<AuthUnauthenticatedState>(state()))
        return;
    add(AuthLogoutEvent{.isUserDelete = false});
}

// Emits directly and not through the helpers, so a restore publishes no login or logout. The
// stored member is shown at once and the picture is looked up afterwards.
QCoro::Task<> AuthBloc::onRestore(AuthRestoreEvent, Emitter emitter)
{
    const std::optional<OrviaUser> stored = m_auth.currentUser();
    if (!stored || !stored->isAuthenticated()) {
        emitter(AuthUnauthenticatedState{});
        co_return;
    }
    emitter(AuthAuthenticatedState{*stored});
    co_await refreshPicture(*stored, emitter);
}

QCoro::Task<> AuthBloc::onLogin(AuthLoginEvent event, Emitter emitter)
{
    QPointer self(this);
    const AuthState loading = AuthLoadingState{};
    emitter(loading);
    std::exception_ptr failure;
    std::optional<OrviaUser> user;
    try {
        user = co_await m_auth.login(event.email, std::move(event.password));
    } catch (...) {
        failure = std::current_exception();
    }
    // The caller is answered even when the bloc is gone; only the emit depends on it. The state
    // comes first, so a caller that goes on at once finds the failure already shown.
    if (failure) {
        const ErrorValue error = ErrorValue::fromException(failure);
        if (self)
            emitter(AuthLoginFailureState{error});
        event.completer.safeComplete(ResultValue<OrviaUser>::fromError(error));
        co_return;
    }
    // The loading state is passed as the previous one, so the published login carries no previous
    // id.
    if (self)
        emitAuthenticated(loading, *user, emitter, true);
    event.completer.safeComplete(ResultValue<OrviaUser>::fromSuccess(*user));
    // Tested again, because completing the answer can run the caller's code, which may have ended
    // the bloc.
    if (self)
        co_await refreshPicture(*user, emitter);
}

// A failed refresh is logged and leaves the shown member as it is; the login or restore before it
// still counts.
QCoro::Task<> AuthBloc::refreshPicture(OrviaUser shown, Emitter emitter)
{
    QPointer self(this);
    std::exception_ptr failure;
    std::optional<OrviaUser> refreshed;
    try {
        refreshed = co_await m_auth.refreshProfileImage();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ORVIA_UNIT::logFailure(u"[auth] profile picture refresh failed"_s, failure);
        co_return;
    }
    // An unchanged member is not emitted again, and a new picture is shown without publishing a
    // change of member.
    if (self && refreshed && *refreshed != shown && !emitter.isDone())
        emitter(AuthAuthenticatedState{*refreshed});
}

QCoro::Task<> AuthBloc::onLogout(AuthLogoutEvent event, Emitter emitter)
{
    QPointer self(this);
    auto logout = m_busy.run([auth = &m_auth] { return ORVIA_UNIT::logoutOf(auth); });
    co_await std::move(logout);
    if (!self)
        co_return;
    // The state is read after the wait, so the id published is that of the member shown when the
    // logout finished.
    emitUnauthenticated(state(), emitter, event.isUserDelete);
}

// Takes over the account the streamer reports. A quiet load asks for no home refresh, whether it
// ends signed in or signed out.
QCoro::Task<> AuthBloc::onLoadFromDevice(AuthLoadFromDeviceEvent event, Emitter emitter)
{
    QPointer self(this);
    std::exception_ptr failure;
    DeviceAccountRead read;
    try {
        read = co_await m_auth.loadFromDevice(event.controlBase);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const ErrorValue error = ErrorValue::fromException(failure);
        // A failed quiet load signs the shown member out; a failed load that is not quiet keeps
        // the state and only reports the error.
        if (self && event.quiet && !emitter.isDone())
            emitUnauthenticated(state(), emitter, false, false);
        event.completer.safeComplete(ResultValue<OrviaUser>::fromError(error));
        co_return;
    }
    // The caller waits with its own limit; an answer for a closed holder would be a lie.
    if (!self || emitter.isDone())
        co_return;
    if (read.user && read.user->isAuthenticated()) {
        emitAuthenticated(state(), *read.user, emitter, false, !event.quiet);
        event.completer.safeComplete(ResultValue<OrviaUser>::fromSuccess(*read.user));
        co_return;
    }
    // An answer the app may not act on (a sleeping streamer, one not confirmed) keeps the
    // member shown; only a streamer that really has nobody signed in signs the PC out.
    if (read.known)
        emitUnauthenticated(state(), emitter, false, !event.quiet);
    // Reached both when nobody is signed in and when the streamer's answer is not known. The
    // result is built from neither a member nor an error, so the caller cannot tell the two apart
    // by it.
    event.completer.safeComplete(ResultValue<OrviaUser>{});
}

QCoro::Task<> AuthBloc::onDropSession(AuthDropSessionEvent, Emitter emitter)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        co_await m_auth.clearLocalSession();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        ORVIA_UNIT::logFailure(u"[auth] local session not cleared"_s, failure);
    // The shown member goes even if clearing failed. Other states stay, so a login error remains
    // on screen, and nothing is published.
    if (self && !emitter.isDone() && isAuthenticated())
        emitter(AuthUnauthenticatedState{});
}

// Like the load above but with no caller waiting: a failure is only logged and keeps the member
// shown.
QCoro::Task<> AuthBloc::onSyncFromDevice(AuthSyncFromDeviceEvent event, Emitter emitter)
{
    QPointer self(this);
    std::exception_ptr failure;
    DeviceAccountRead read;
    try {
        read = co_await m_auth.syncFromDevice(event.controlBase);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ORVIA_UNIT::logFailure(u"[auth] account sync failed"_s, failure);
        co_return;
    }
    // An unknown answer is no proof that nobody is signed in, so it changes nothing.
    if (!self || !read.known)
        co_return;
    // Whether the emitter is done is tested inside both helpers, before they emit or publish.
    if (read.user && read.user->isAuthenticated())
        emitAuthenticated(state(), *read.user, emitter);
    else
        emitUnauthenticated(state(), emitter);
}

// Leaves the state alone and uses no member after the wait, so it needs no guarded pointer. The
// same holds for the sign-up and the two searches below.
QCoro::Task<> AuthBloc::onCheckNickname(AuthCheckNicknameEvent event, Emitter)
{
    std::optional<CloudCodeMessage> answer;
    try {
        answer = co_await m_auth.checkNickname(std::move(event.nickname));
    } catch (const std::exception &error) {
        Logging::w(u"[auth] nickname check failed"_s, Logging::describe(error));
    }
    event.completer.safeComplete(answer.value_or(ORVIA_UNIT::failedCall()));
}

// Signs nobody in: the answer goes to the caller, and a login is a separate event.
QCoro::Task<> AuthBloc::onSignUp(AuthSignUpEvent event, Emitter)
{
    std::optional<CloudCodeMessage> answer;
    try {
        answer = co_await m_auth.signUp(std::move(event.email), std::move(event.nickname),
            std::move(event.password), std::move(event.deviceId));
    } catch (const std::exception &error) {
        Logging::w(u"[auth] sign-up failed"_s, Logging::describe(error));
    }
    event.completer.safeComplete(answer.value_or(ORVIA_UNIT::failedCall()));
}

QCoro::Task<> AuthBloc::onFindId(AuthFindIdEvent event, Emitter)
{
    QStringList emails;
    try {
        emails = co_await m_auth.findId(std::move(event.deviceId));
    } catch (const std::exception &error) {
        Logging::w(u"[auth] find id failed"_s, Logging::describe(error));
    }
    // A failed search gives an empty list, the same as a search that finds nothing; only the log
    // tells them apart.
    event.completer.safeComplete(emails);
}

QCoro::Task<> AuthBloc::onFindPw(AuthFindPwEvent event, Emitter)
{
    std::optional<CloudCodeMessage> answer;
    try {
        answer = co_await m_auth.findPw(std::move(event.email), std::move(event.deviceId));
    } catch (const std::exception &error) {
        Logging::w(u"[auth] find password failed"_s, Logging::describe(error));
    }
    event.completer.safeComplete(answer.value_or(ORVIA_UNIT::failedCall()));
}

void AuthBloc::onClearLoginError(AuthClearLoginErrorEvent, Emitter emitter)
{
    // Limited to the failure state, so clearing an error cannot sign a member out or interrupt a
    // login under way.
    if (std::holds_alternative<AuthLoginFailureState>(state()))
        emitter(AuthUnauthenticatedState{});
}

} // namespace orvia

#include "moc_auth_bloc.cpp"
