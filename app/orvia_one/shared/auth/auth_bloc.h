#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/error_value.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "models/orvia_user.h"
#include "services/cloud/orvia_auth_dio_service.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <variant>

namespace orvia {

class AuthUseCases;
class BusyController;

// Nothing known yet: before the first restore.
struct AuthInitialState
{
    friend bool operator==(const AuthInitialState &, const AuthInitialState &) = default;
};

// A login request is running.
struct AuthLoadingState
{
    friend bool operator==(const AuthLoadingState &, const AuthLoadingState &) = default;
};

struct AuthAuthenticatedState
{
    OrviaUser user;
    friend bool operator==(const AuthAuthenticatedState &, const AuthAuthenticatedState &)
        = default;
};

struct AuthUnauthenticatedState
{
    friend bool operator==(const AuthUnauthenticatedState &, const AuthUnauthenticatedState &)
        = default;
};

// The last login failed; the login screen shows the error's message as a translation key.
struct AuthLoginFailureState
{
    ErrorValue error;
    friend bool operator==(const AuthLoginFailureState &, const AuthLoginFailureState &) = default;
};

using AuthState = std::variant<AuthInitialState, AuthLoadingState, AuthAuthenticatedState,
    AuthUnauthenticatedState, AuthLoginFailureState>;

using AuthUserReply = Completer<ResultValue<OrviaUser>>;

// Restores the stored member; added by the composition root right after construction.
struct AuthRestoreEvent
{
};

// The password is handed on at once and kept nowhere else.
struct AuthLoginEvent
{
    AuthUserReply completer = {};
    QString email = {};
    QString password = {};
};

struct AuthLogoutEvent
{
    bool isUserDelete = false;
};

// Reads the member signed in on the streamer at `controlBase`. `quiet`: another streamer than
// the last one read; no home refresh, and a failed read shows nobody signed in.
struct AuthLoadFromDeviceEvent
{
    QString controlBase = {};
    AuthUserReply completer = {};
    bool quiet = false;
};

// The streamer changed: forget the local member without telling anyone.
struct AuthDropSessionEvent
{
};

// Re-reads the streamer's member; an answer the app may not act on changes nothing.
struct AuthSyncFromDeviceEvent
{
    QString controlBase = {};
};

struct AuthCheckNicknameEvent
{
    QString nickname = {};
    Completer<CloudCodeMessage> completer = {};
};

struct AuthSignUpEvent
{
    QString email = {};
    QString nickname = {};
    QString password = {};
    QString deviceId = {};
    Completer<CloudCodeMessage> completer = {};
};

struct AuthFindIdEvent
{
    QString deviceId = {};
    Completer<QStringList> completer = {};
};

struct AuthFindPwEvent
{
    QString email = {};
    QString deviceId = {};
    Completer<CloudCodeMessage> completer = {};
};

struct AuthClearLoginErrorEvent
{
};

// The one app-wide sign-in state of the member's account on the maker's cloud.
//
// Created once by the composition root, which adds AuthRestoreEvent at once: the first state is
// then the stored member or nobody, without broadcasts. Every later change of member is
// broadcast on the event bus as OrviaUserAuthChangedEvent (login, logout, accountSwitched,
// userDelete), mostly followed by OrviaHomeRefreshRequestedEvent; a read of the same member
// again broadcasts nothing.
//
// Every event runs concurrently; the last emission wins. A ServiceSessionExpiredEvent for
// "ORVIA" signs the member out (unless nobody is signed in). A read of the streamer whose
// answer the app may not act on (see AuthUseCases) leaves the state as it is.
class AuthBloc : public ORVIA_BLOC(AuthState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool authenticated READ isAuthenticated NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    // The signed-in member's id; empty when nobody is signed in. The content cards take it for
    // their own-playlist rules.
    Q_PROPERTY(QString memberId READ memberId NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString profileImage READ profileImage NOTIFY stateChanged)
    Q_PROPERTY(QString loginError READ loginError NOTIFY stateChanged)

public:
    // All must outlive the holder.
    struct Inputs
    {
        AuthUseCases &auth;
        EventController &events;
        BusyController &busy;
    };

    explicit AuthBloc(Inputs inputs, QObject *parent = nullptr);
    ~AuthBloc() override;

    // Stops listening for session expiry, then closes.
    void close() override;

    // The member of an authenticated state, else nothing.
    [[nodiscard]] std::optional<OrviaUser> currentUser() const;

    [[nodiscard]] bool isAuthenticated() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString userName() const;
    [[nodiscard]] QString memberId() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString profileImage() const;
    // The failed login's message; empty in every other state.
    [[nodiscard]] QString loginError() const;

    // Adds AuthLoginEvent and answers its reply.
    QCoro::Task<ResultValue<OrviaUser>> blocToLogin(QString email, QString password);
    // Adds AuthCheckNicknameEvent and answers its reply.
    QCoro::Task<CloudCodeMessage> blocToCheckNickname(QString nickname);

private:
    Q_DISABLE_COPY_MOVE(AuthBloc)

    QCoro::Task<> onRestore(AuthRestoreEvent event, Emitter emitter);
    QCoro::Task<> onLogin(AuthLoginEvent event, Emitter emitter);
    QCoro::Task<> onLogout(AuthLogoutEvent event, Emitter emitter);
    QCoro::Task<> onLoadFromDevice(AuthLoadFromDeviceEvent event, Emitter emitter);
    QCoro::Task<> onDropSession(AuthDropSessionEvent event, Emitter emitter);
    QCoro::Task<> onSyncFromDevice(AuthSyncFromDeviceEvent event, Emitter emitter);
    QCoro::Task<> onCheckNickname(AuthCheckNicknameEvent event, Emitter emitter);
    QCoro::Task<> onSignUp(AuthSignUpEvent event, Emitter emitter);
    QCoro::Task<> onFindId(AuthFindIdEvent event, Emitter emitter);
    QCoro::Task<> onFindPw(AuthFindPwEvent event, Emitter emitter);
    // The stored member with the picture the cloud has now, shown when it changed from `shown`;
    // a failure is logged and changes nothing.
    QCoro::Task<> refreshPicture(OrviaUser shown, Emitter emitter);
    void onClearLoginError(AuthClearLoginErrorEvent event, Emitter emitter);

    // The shared steps that decide what a new member or the lack of one broadcasts. `previous`
    // is a copy: the emit replaces the state a reference to state() would show.
    void emitAuthenticated(AuthState previous, const OrviaUser &user, const Emitter &emitter,
        bool fromLogin = false, bool refreshHome = true);
    void emitUnauthenticated(AuthState previous, const Emitter &emitter, bool isUserDelete = false,
        bool refreshHome = true);
    void broadcast(OrviaUserAuthChange change, std::optional<QString> previousOrviaId,
        std::optional<QString> orviaId, bool refreshHome);
    void onSessionExpired(const QString &service);

    AuthUseCases &m_auth;
    EventController &m_events;
    BusyController &m_busy;
    EventSubscription m_expirySubscription;
};

} // namespace orvia
