#pragma once

#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/features/service_auth/bloc/service_auth_bloc.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class HomeFeedCacheStore;

// The names the screens use for one service's states and events.
#define ORVIA_SERVICE_AUTH_NAMES(Service, User)                                                    \
    using Service##AuthState = ServiceAuthState<User>;                                             \
    using Service##AuthInitialState = ServiceAuthInitialState<User>;                               \
    using Service##AuthLoadingState = ServiceAuthLoadingState<User>;                               \
    using Service##AuthAuthenticatedState = ServiceAuthAuthenticatedState<User>;                   \
    using Service##AuthUnauthenticatedState = ServiceAuthUnauthenticatedState<User>;               \
    using Service##AuthRestoreEvent = ServiceAuthRestoreEvent;                                     \
    using Service##AuthLoadFromDeviceEvent = ServiceAuthLoadFromDeviceEvent;                       \
    using Service##AuthLogoutEvent = ServiceAuthLogoutEvent;                                       \
    using Service##AuthSoftExpireEvent = ServiceAuthSoftExpireEvent

ORVIA_SERVICE_AUTH_NAMES(Tidal, TidalUser);
ORVIA_SERVICE_AUTH_NAMES(Qobuz, QobuzUser);
ORVIA_SERVICE_AUTH_NAMES(Bugs, BugsUser);
ORVIA_SERVICE_AUTH_NAMES(AppleMusic, AppleMusicUser);
using TidalAuthLoginWithCodeEvent = ServiceAuthLoginWithCodeEvent;
using QobuzAuthLoginWithCodeEvent = ServiceAuthLoginWithCodeEvent;
using BugsAuthLoginWithCodeEvent = ServiceAuthLoginWithCodeEvent;

// Clears one feed cache namespace.
using FeedClear = std::function<QCoro::Task<>()>;

// The clear of `nameSpace` ("tidal_feed") in `store`, which must outlive the holder using it.
[[nodiscard]] FeedClear feedClearOf(HomeFeedCacheStore &store, QString nameSpace);

// The redirect address that the OAuth page `authorizeUrl` names (its "redirect_uri"); empty
// when it names none.
[[nodiscard]] QString redirectUriOf(const QString &authorizeUrl);

// Tidal: the stored login restored with its country defaulted; a session expiry drops the local
// login without telling the streamer.
class TidalAuthBloc : public ORVIA_SERVICE_AUTH_BLOC(TidalUser)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool authenticated READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)

public:
    [[nodiscard]] static ServiceAuthProfile serviceProfile();

    TidalAuthBloc(std::unique_ptr<ServiceLogin<TidalUser>> login, EventController &events,
        QObject *parent = nullptr);
    ~TidalAuthBloc() override;

private:
    Q_DISABLE_COPY_MOVE(TidalAuthBloc)
};

// Qobuz: as Tidal, its login read from the user store.
class QobuzAuthBloc : public ORVIA_SERVICE_AUTH_BLOC(QobuzUser)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool authenticated READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)

public:
    [[nodiscard]] static ServiceAuthProfile serviceProfile();

    QobuzAuthBloc(std::unique_ptr<ServiceLogin<QobuzUser>> login, EventController &events,
        QObject *parent = nullptr);
    ~QobuzAuthBloc() override;

    // The address the sign-in page returns to.
    [[nodiscard]] QString redirectUri() const { return redirectUriOf(authorizeUrl()); }

private:
    Q_DISABLE_COPY_MOVE(QobuzAuthBloc)
};

// Bugs: a session expiry signs out at the streamer the expiry names.
class BugsAuthBloc : public ORVIA_SERVICE_AUTH_BLOC(BugsUser)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool authenticated READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)

public:
    [[nodiscard]] static ServiceAuthProfile serviceProfile();

    BugsAuthBloc(std::unique_ptr<ServiceLogin<BugsUser>> login, EventController &events,
        QObject *parent = nullptr);
    ~BugsAuthBloc() override;

    // The address the sign-in page returns to.
    [[nodiscard]] QString redirectUri() const { return redirectUriOf(authorizeUrl()); }

private:
    Q_DISABLE_COPY_MOVE(BugsAuthBloc)
};

// Apple Music: the app never signs in by itself; the login is known only from a read of the
// streamer. Restore forgets the local login and shows signed out; reads run one after another;
// a read that finds no login, or fails, signs out; session expiries are left to the message
// overlay. A read's user gets a fresh developer token and, when it lacks one, a storefront
// before it is shown; a new user token clears the feed cache.
class AppleMusicAuthBloc : public ORVIA_SERVICE_AUTH_BLOC(AppleMusicUser)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool authenticated READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)

public:
    [[nodiscard]] static ServiceAuthProfile serviceProfile();

    AppleMusicAuthBloc(std::unique_ptr<ServiceLogin<AppleMusicUser>> login, EventController &events,
        QObject *parent = nullptr);
    ~AppleMusicAuthBloc() override;

private:
    Q_DISABLE_COPY_MOVE(AppleMusicAuthBloc)
};

} // namespace orvia
