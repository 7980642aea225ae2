#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

// The base of a streaming service's sign-in state holder: `class TidalAuthBloc : public
// ORVIA_SERVICE_AUTH_BLOC(TidalUser)`. As with ORVIA_BLOC, moc and QML's type tooling see
// BlocBase, which holds stateChanged(); the compiler sees ServiceAuthBloc<User>.
#ifdef Q_MOC_RUN
#define ORVIA_SERVICE_AUTH_BLOC(...) orvia::BlocBase
#else
#define ORVIA_SERVICE_AUTH_BLOC(...) ::orvia::ServiceAuthBloc<__VA_ARGS__>
#endif

namespace orvia {

// The states of one service's sign-in; `User` is the service's login record, and it makes the
// five services' states distinct types.
template<typename User>
struct ServiceAuthInitialState
{
    friend bool operator==(const ServiceAuthInitialState &, const ServiceAuthInitialState &)
        = default;
};

// A sign-in with a code (Kugou: the SMS sign-in) is running.
template<typename User>
struct ServiceAuthLoadingState
{
    friend bool operator==(const ServiceAuthLoadingState &, const ServiceAuthLoadingState &)
        = default;
};

template<typename User>
struct ServiceAuthAuthenticatedState
{
    User user;
    friend bool operator==(
        const ServiceAuthAuthenticatedState &, const ServiceAuthAuthenticatedState &)
        = default;
};

template<typename User>
struct ServiceAuthUnauthenticatedState
{
    friend bool operator==(
        const ServiceAuthUnauthenticatedState &, const ServiceAuthUnauthenticatedState &)
        = default;
};

template<typename User>
using ServiceAuthState = std::variant<ServiceAuthInitialState<User>, ServiceAuthLoadingState<User>,
    ServiceAuthAuthenticatedState<User>, ServiceAuthUnauthenticatedState<User>>;

using ServiceAuthReply = Completer<ResultValue<>>;

// Reads the stored login; the composition root adds it once, right after creating the holder.
struct ServiceAuthRestoreEvent
{
};

// Reads the login the streamer at `controlApiBase` holds. `reset`: another streamer than the
// last one read, so the local login and the feed cache go first. `skipProbe`: the streamer does
// not offer the service; the holder signs out without asking it. Answered with true once the
// read is over, whatever it found.
struct ServiceAuthLoadFromDeviceEvent
{
    QString controlApiBase = {};
    std::optional<ServiceAuthReply> completer = {};
    bool reset = false;
    bool skipProbe = false;
};

// Finishes an OAuth sign-in with the redirect's authorization code. Answered true on success;
// on failure with the refusal's text key as the error message when the sign-in names one (an
// AppError), else with the empty result.
struct ServiceAuthLoginWithCodeEvent
{
    QString code = {};
    QString controlApiBase = {};
    std::optional<ServiceAuthReply> completer = {};
};

// Answered true.
struct ServiceAuthLogoutEvent
{
    QString controlApiBase = {};
    std::optional<ServiceAuthReply> completer = {};
};

// The service refused the login (a session-expiry notice); `controlApiBase` is the streamer the
// notice names, used by the services that tell the streamer.
struct ServiceAuthSoftExpireEvent
{
    std::optional<QString> controlApiBase = {};
};

// What tells one service's sign-in from another's; the code of each holder is shared.
struct ServiceAuthProfile
{
    // What a session expiry is refused after.
    enum class SoftExpiry {
        // The local login and the feed cache are dropped; the streamer is not told.
        clearLocal,
        // The service's logout with the expiry's streamer (none: only the local login goes).
        logoutAtBase,
        // The expiry is left to others.
        ignored,
    };

    // The code of the service's ServiceSessionExpiredEvent ("TIDAL"); empty: none is taken.
    QString expiryCode = {};
    // The prefix of the warnings ("tidal" gives "tidal.loadFromDevice").
    QString logName = {};
    SoftExpiry softExpiry = SoftExpiry::clearLocal;
    // A read of the streamer that finds no login, or fails, keeps a signed-in view (unless the
    // read was a reset). Off: the holder signs out.
    bool keepsSignedInOnEmptyRead = true;
    // A failed read shows the user the holder showed before it again.
    bool reshowsNotedUserOnFailure = false;
    // Reads of the streamer run one after another, never beside each other.
    bool serialReads = false;
    // A new token of the streamer's login clears the feed cache.
    bool clearsFeedOnTokenChange = false;
};

// What a sign-in holder does with its service's login: the service's session interceptor seen
// through the calls the holder makes. The operations a service lacks keep their defaults,
// which do nothing.
template<typename User>
class ServiceLogin
{
public:
    virtual ~ServiceLogin() = default;

    // The locally stored login (Restore and hasLinkedAccount); synchronous.
    [[nodiscard]] virtual std::optional<User> storedUser() const { return std::nullopt; }
    // True for a service whose login is known only after a read: Restore, and a reset, forget
    // the local login with forgetLocalLogin() instead of clearing it.
    [[nodiscard]] virtual bool forgetsLocalLogin() const { return false; }
    virtual QCoro::Task<> forgetLocalLogin() { return nothing(); }
    virtual void clearLocalLogin() { }
    virtual QCoro::Task<std::optional<User>> loadFromDevice(QString base) = 0;
    // Whether the service signs in with an OAuth code (loginWithCode and authorizeUrl).
    [[nodiscard]] virtual bool signsInWithCode() const { return false; }
    virtual QCoro::Task<User> loginWithCode(QString, QString)
    {
        throw std::logic_error("the service has no code sign-in");
    }
    virtual QCoro::Task<> logout(QString base) = 0;
    // Clears the service's feed cache namespace; never fails.
    virtual QCoro::Task<> clearFeed() { return nothing(); }
    // The last steps before a user read from the streamer is shown; may complete the user.
    virtual QCoro::Task<User> beforeShown(User user) { return unchanged(std::move(user)); }
    // The service's OAuth page; empty for a service without one.
    [[nodiscard]] virtual QString authorizeUrl() const { return {}; }

protected:
    ServiceLogin() = default;

private:
    static QCoro::Task<> nothing() { co_return; }
    static QCoro::Task<User> unchanged(User user) { co_return user; }
};

struct AppleMusicUser;
struct BugsUser;
struct KugouUser;
struct QobuzUser;
struct TidalUser;

// The token whose presence makes a login count as signed in.
[[nodiscard]] QString serviceTokenOf(const TidalUser &user);
[[nodiscard]] QString serviceTokenOf(const QobuzUser &user);
[[nodiscard]] QString serviceTokenOf(const BugsUser &user);
[[nodiscard]] QString serviceTokenOf(const KugouUser &user);
[[nodiscard]] QString serviceTokenOf(const AppleMusicUser &user);

// One streaming service's app-wide sign-in state: whether the connected streamer holds a login
// for it. The streamer is the master; the holder mirrors it, runs the app's sign-ins and
// sign-outs through the service's session interceptor, and clears the service's feed cache
// whenever the account changes.
//
// Events run concurrently as they arrive (the reads of a profile with serialReads one after
// another); the state emitted last stands. Reads, sign-ins, sign-outs and expiries each take a
// generation: a read that finishes after a newer one of them began is stale and neither
// emits nor saves, and its reply still says the read is over. No failure escapes a handler:
// each is logged as "<service>.<step>".
//
// A ServiceSessionExpiredEvent with the profile's code adds a SoftExpire. Created once by the
// composition root and closed, if ever, with close().
template<typename User>
class ServiceAuthBloc : public Bloc<ServiceAuthState<User>>
{
public:
    using State = ServiceAuthState<User>;
    using Emitter = typename Bloc<State>::Emitter;
    using Initial = ServiceAuthInitialState<User>;
    using Loading = ServiceAuthLoadingState<User>;
    using Authenticated = ServiceAuthAuthenticatedState<User>;
    using Unauthenticated = ServiceAuthUnauthenticatedState<User>;

    // `events` must outlive the holder; `login` is kept.
    ServiceAuthBloc(ServiceAuthProfile profile, std::unique_ptr<ServiceLogin<User>> login,
        EventController &events, QObject *parent = nullptr);
    ~ServiceAuthBloc() override;

    // Stops taking session expiries, then closes.
    void close() override;

    // Whether the state is Authenticated: what the check before an item is played asks.
    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] bool isLoading() const;
    // Whether a login with a token is stored locally (the state may still say otherwise, for
    // instance right after a read found the streamer signed out while the view stayed).
    [[nodiscard]] bool hasLinkedAccount() const;
    // The user of the Authenticated state; none in any other state.
    [[nodiscard]] std::optional<User> user() const;
    // The service's OAuth page; empty for a service without one.
    [[nodiscard]] QString authorizeUrl() const;
    [[nodiscard]] const ServiceAuthProfile &profile() const { return m_profile; }

    // Add the event with a new completer and answer its reply.
    QCoro::Task<ResultValue<>> blocToLoadFromDevice(QString controlApiBase);
    QCoro::Task<ResultValue<>> blocToLoginWithCode(QString code, QString controlApiBase);
    QCoro::Task<ResultValue<>> blocToLogout(QString controlApiBase);

protected:
    // A new generation; every read that began before it is stale.
    quint64 bumpGeneration() { return ++m_generation; }
    [[nodiscard]] bool isCurrent(quint64 generation) const { return generation == m_generation; }
    [[nodiscard]] QCoro::Task<> clearFeed();
    void warn(const QString &step, std::exception_ptr failure) const;
    [[nodiscard]] static bool signedIn(const std::optional<User> &user);

private:
    void onRestore(ServiceAuthRestoreEvent event, Emitter emitter);
    QCoro::Task<> onRestoreAfterForget(ServiceAuthRestoreEvent event, Emitter emitter);
    QCoro::Task<> onLoadFromDevice(ServiceAuthLoadFromDeviceEvent event, Emitter emitter);
    QCoro::Task<> onLoginWithCode(ServiceAuthLoginWithCodeEvent event, Emitter emitter);
    QCoro::Task<> onLogout(ServiceAuthLogoutEvent event, Emitter emitter);
    QCoro::Task<> onSoftExpire(ServiceAuthSoftExpireEvent event, Emitter emitter);
    // A read's user shown: the feed cleared first when the token changed and the profile asks.
    QCoro::Task<> showRead(User user, std::optional<User> previous, Emitter emitter);

    ServiceAuthProfile m_profile;
    std::unique_ptr<ServiceLogin<User>> m_login;
    EventSubscription m_sessionExpiredSub;
    quint64 m_generation = 0;
};

} // namespace orvia
