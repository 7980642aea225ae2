#include "orvia_one/features/service_auth/bloc/service_auth_bloc.h"

#include "core/app_error.h"
#include "core/error_value.h"
#include "core/logging.h"
#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/kugou_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString serviceTokenOf(const TidalUser &user)
{
    return user.authToken;
}
QString serviceTokenOf(const QobuzUser &user)
{
    return user.authToken;
}
QString serviceTokenOf(const BugsUser &user)
{
    return user.accessToken;
}
QString serviceTokenOf(const KugouUser &user)
{
    return user.token;
}
QString serviceTokenOf(const AppleMusicUser &user)
{
    return user.userToken;
}

namespace {
namespace ORVIA_UNIT {

void answer(const std::optional<ServiceAuthReply> &completer, ResultValue<> reply)
{
    safeComplete(completer, std::move(reply));
}

void answerDone(const std::optional<ServiceAuthReply> &completer)
{
    answer(completer, ResultValue<>::fromSuccess(true));
}

// A failed sign-in's reply: the refusal's text key when the failure names one (an AppError),
// so the screen can say why; otherwise the empty result, for the screen's general message.
ResultValue<> refusalOf(const std::exception_ptr &failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const AppError &error) {
        return ResultValue<>::fromError(ErrorValue{.message = error.key()});
    } catch (...) {
        return {};
    }
}

} // namespace ORVIA_UNIT
} // namespace

template<typename User>
ServiceAuthBloc<User>::ServiceAuthBloc(ServiceAuthProfile profile,
    std::unique_ptr<ServiceLogin<User>> login, EventController &events, QObject *parent)
    : Bloc<State>(Initial{}, parent), m_profile(std::move(profile)), m_login(std::move(login))
{
    if (m_login->forgetsLocalLogin())
        this->on(&ServiceAuthBloc::onRestoreAfterForget);
    else
        this->on(&ServiceAuthBloc::onRestore);
    if (m_profile.serialReads)
        this->on(&ServiceAuthBloc::onLoadFromDevice, sequential());
    else
        this->on(&ServiceAuthBloc::onLoadFromDevice);
    if (m_login->signsInWithCode())
        this->on(&ServiceAuthBloc::onLoginWithCode);
    this->on(&ServiceAuthBloc::onLogout);
    this->on(&ServiceAuthBloc::onSoftExpire);
    if (m_profile.expiryCode.isEmpty())
        return;
    m_sessionExpiredSub = events.subscribe<ServiceSessionExpiredEvent>(
        this, [this](const ServiceSessionExpiredEvent &event) {
            if (event.service == m_profile.expiryCode)
                this->add(ServiceAuthSoftExpireEvent{.controlApiBase = event.controlApiBase});
        });
}

template<typename User>
ServiceAuthBloc<User>::~ServiceAuthBloc() = default;

template<typename User>
void ServiceAuthBloc<User>::close()
{
    m_sessionExpiredSub.cancel();
    Bloc<State>::close();
}

template<typename User>
bool ServiceAuthBloc<User>::signedIn(const std::optional<User> &user)
{
    return user && !serviceTokenOf(*user).isEmpty();
}

template<typename User>
bool ServiceAuthBloc<User>::isSignedIn() const
{
    return std::holds_alternative<Authenticated>(this->state());
}

template<typename User>
bool ServiceAuthBloc<User>::isLoading() const
{
    return std::holds_alternative<Loading>(this->state());
}

template<typename User>
bool ServiceAuthBloc<User>::hasLinkedAccount() const
{
    return signedIn(m_login->storedUser());
}

template<typename User>
std::optional<User> ServiceAuthBloc<User>::user() const
{
    if (const auto *shown = std::get_if<Authenticated>(&this->state()))
        return shown->user;
    return std::nullopt;
}

template<typename User>
QString ServiceAuthBloc<User>::authorizeUrl() const
{
    try {
        return m_login->authorizeUrl();
    } catch (const std::exception &error) {
        // A build without the service's client has no sign-in page.
        Logging::w(m_profile.logName + u".authorizeUrl"_s, Logging::describe(error));
        return {};
    }
}

template<typename User>
QCoro::Task<ResultValue<>> ServiceAuthBloc<User>::blocToLoadFromDevice(QString controlApiBase)
{
    ServiceAuthReply reply;
    this->add(ServiceAuthLoadFromDeviceEvent{
        .controlApiBase = std::move(controlApiBase), .completer = reply});
    return reply.future();
}

template<typename User>
QCoro::Task<ResultValue<>> ServiceAuthBloc<User>::blocToLoginWithCode(
    QString code, QString controlApiBase)
{
    ServiceAuthReply reply;
    this->add(ServiceAuthLoginWithCodeEvent{
        .code = std::move(code), .controlApiBase = std::move(controlApiBase), .completer = reply});
    return reply.future();
}

template<typename User>
QCoro::Task<ResultValue<>> ServiceAuthBloc<User>::blocToLogout(QString controlApiBase)
{
    ServiceAuthReply reply;
    this->add(
        ServiceAuthLogoutEvent{.controlApiBase = std::move(controlApiBase), .completer = reply});
    return reply.future();
}

template<typename User>
void ServiceAuthBloc<User>::warn(const QString &step, std::exception_ptr failure) const
{
    Logging::w(m_profile.logName + u"."_s + step,
        failure ? ErrorValue::fromException(std::move(failure)).message : QString());
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::clearFeed()
{
    std::exception_ptr failure;
    try {
        co_await m_login->clearFeed();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        warn(u"clearFeed"_s, failure);
}

template<typename User>
void ServiceAuthBloc<User>::onRestore(ServiceAuthRestoreEvent, Emitter emitter)
{
    const std::optional<User> stored = m_login->storedUser();
    if (signedIn(stored))
        emitter(Authenticated{*stored});
    else
        emitter(Unauthenticated{});
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::onRestoreAfterForget(ServiceAuthRestoreEvent, Emitter emitter)
{
    std::exception_ptr failure;
    try {
        co_await m_login->forgetLocalLogin();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        warn(u"restore"_s, failure);
    emitter(Unauthenticated{});
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::onLoadFromDevice(
    ServiceAuthLoadFromDeviceEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    QPointer<BlocBase> self(this);
    const quint64 generation = bumpGeneration();
    const std::optional<User> shown = user();
    // The account shown, else the one stored: what a new token is compared with.
    std::optional<User> previous = shown;
    if (!signedIn(previous))
        previous = m_login->storedUser();
    std::exception_ptr failure;
    try {
        if (event.reset) {
            emitter(Unauthenticated{});
            if (m_login->forgetsLocalLogin())
                co_await m_login->forgetLocalLogin();
            else
                m_login->clearLocalLogin();
            co_await clearFeed();
        }
        if (event.skipProbe) {
            emitter(Unauthenticated{});
            answerDone(event.completer);
            co_return;
        }
        const std::optional<User> read = co_await m_login->loadFromDevice(event.controlApiBase);
        // A closed holder's caller waits with its own limit; it gets no answer from here.
        if (!self || emitter.isDone())
            co_return;
        if (!isCurrent(generation)) {
            answerDone(event.completer);
            co_return;
        }
        if (signedIn(read)) {
            co_await showRead(*read, previous, emitter);
            if (!self || emitter.isDone())
                co_return;
            answerDone(event.completer);
            co_return;
        }
        if (!(m_profile.keepsSignedInOnEmptyRead && !event.reset && isSignedIn()))
            emitter(Unauthenticated{});
        answerDone(event.completer);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    warn(u"loadFromDevice"_s, failure);
    if (self && !emitter.isDone() && isCurrent(generation)) {
        if (!event.reset && m_profile.reshowsNotedUserOnFailure && signedIn(shown))
            emitter(Authenticated{*shown});
        else if (!(m_profile.keepsSignedInOnEmptyRead && !event.reset && isSignedIn()))
            emitter(Unauthenticated{});
    }
    answerDone(event.completer);
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::showRead(
    User user, std::optional<User> previous, Emitter emitter)
{
    QPointer<BlocBase> self(this);
    const quint64 generation = m_generation;
    if (m_profile.clearsFeedOnTokenChange && signedIn(previous)
        && serviceTokenOf(*previous) != serviceTokenOf(user))
        co_await clearFeed();
    User completed = co_await m_login->beforeShown(user);
    user = std::move(completed);
    if (!self || emitter.isDone() || !isCurrent(generation))
        co_return;
    emitter(Authenticated{std::move(user)});
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::onLoginWithCode(
    ServiceAuthLoginWithCodeEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    QPointer<BlocBase> self(this);
    bumpGeneration();
    emitter(Loading{});
    std::optional<User> user;
    std::exception_ptr failure;
    try {
        user = co_await m_login->loginWithCode(event.code, event.controlApiBase);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !signedIn(user)) {
        warn(u"loginWithCode"_s, failure);
        if (self)
            emitter(Unauthenticated{});
        answer(event.completer, refusalOf(failure));
        co_return;
    }
    if (!self) {
        answerDone(event.completer);
        co_return;
    }
    // A read that began while the sign-in ran must not show the login from before it.
    bumpGeneration();
    co_await clearFeed();
    emitter(Authenticated{*user});
    answerDone(event.completer);
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::onLogout(ServiceAuthLogoutEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    QPointer<BlocBase> self(this);
    bumpGeneration();
    std::exception_ptr failure;
    try {
        co_await m_login->logout(event.controlApiBase);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        warn(u"logout"_s, failure);
    if (self)
        co_await clearFeed();
    emitter(Unauthenticated{});
    answerDone(event.completer);
}

template<typename User>
QCoro::Task<> ServiceAuthBloc<User>::onSoftExpire(ServiceAuthSoftExpireEvent event, Emitter emitter)
{
    using Kind = ServiceAuthProfile::SoftExpiry;
    if (m_profile.softExpiry == Kind::ignored)
        co_return;
    QPointer<BlocBase> self(this);
    bumpGeneration();
    std::exception_ptr failure;
    try {
        if (m_profile.softExpiry == Kind::logoutAtBase)
            co_await m_login->logout(event.controlApiBase.value_or(QString()));
        else
            m_login->clearLocalLogin();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        warn(u"softExpire"_s, failure);
    if (self)
        co_await clearFeed();
    emitter(Unauthenticated{});
}

template class ServiceAuthBloc<TidalUser>;
template class ServiceAuthBloc<QobuzUser>;
template class ServiceAuthBloc<BugsUser>;
template class ServiceAuthBloc<KugouUser>;
template class ServiceAuthBloc<AppleMusicUser>;

} // namespace orvia
