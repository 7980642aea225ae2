#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "core/single_flight.h"
#include "data/stores/apple_music_user_store.h"
#include "models/apple_music_user.h"
#include "sources/apple_music/apple_music_native_bridge.h"
#include "usecases/session/streamer_session_side.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class AppleMusicAuthDioService;
class AppleMusicPlayDioService;
class OrviaDeviceAccountDioService;

// The Apple Music login. The streamer holds it and the app never signs in to Apple Music by
// itself: this object reads the streamer's login into the app's copy (AppleMusicUserStore),
// keeps the developer token every Apple Music request needs (handed out by the maker's cloud
// for the signed-in Orvia account), finds the storefront when the streamer's login lacks one,
// and signs out on both sides, the streamer's side by writing the empty login.
//
// The streamer's record is {"userToken", "storefront", "displayName"}, at the top of its answer
// or under "APPLE_MUSIC_LoginUserItem" (an object, or the same as JSON text).
//
// Operations that talk to the streamer take its control API base ("the base"). The object and
// everything handed to it must outlive its calls (the root keeps them).
class AppleMusicLogin
{
public:
    struct Services
    {
        AppleMusicAuthDioService &auth;
        AppleMusicPlayDioService &play;
        OrviaDeviceAccountDioService &account;
    };
    // Fires ServiceSessionExpiredEvent "APPLE_MUSIC" (kept for the sign-in state holder).
    using Expired = std::function<void()>;
    // The signed-in Orvia account's access token; nothing while signed out.
    using AccountToken = std::function<std::optional<QString>()>;

    // Where the cached developer token came from.
    enum class DevTokenSource { none, orvia, musicKit };

    static inline const QString ReadCommand = QStringLiteral("apple_music_get_session_info");
    static inline const QString WriteCommand = QStringLiteral("apple_music_set_session_info");

    // A developer token stored by an earlier run is taken as the cached one (source orvia, no
    // account recorded for it).
    AppleMusicLogin(
        AppleMusicUserStore store, Services services, Expired expired, AccountToken accountToken);

    // The stored user. Synchronous and cheap.
    [[nodiscard]] std::optional<AppleMusicUser> currentUser() const;
    // The cached developer token; never fetches.
    [[nodiscard]] std::optional<QString> shazamDevToken() const;
    [[nodiscard]] DevTokenSource devTokenSource() const { return m_source; }

    // The developer token; "" when none can be had. The cached one unless `force`, or unless it
    // was fetched for another Orvia account than the one signed in now. Callers that ask while
    // a fetch runs (forced or not) share it. A failed fetch is logged and gives "".
    [[nodiscard]] QCoro::Task<QString> ensureShazamToken(bool force = false);
    // A freshly fetched developer token, or the previous one (kept cached) when none came.
    [[nodiscard]] QCoro::Task<QString> refreshShazamToken();

    // The streamer's login read into the copy, and the user it gives. A login without a
    // storefront has one looked up at Apple Music. No login on the streamer clears the copy
    // when `clearWhenEmpty`; a sleeping streamer gives the copy unchanged; any other failure is
    // logged and gives nothing (the copy kept). `refreshShazam` forces a new developer token.
    [[nodiscard]] QCoro::Task<std::optional<AppleMusicUser>> loadFromDevice(
        QString base, bool clearWhenEmpty, bool refreshShazam = true);
    // The check before play: the streamer's login read again; throws
    // AppError("apple_music_login_required") without one and
    // AppError("apple_music_storefront_missing") when it has no storefront.
    [[nodiscard]] QCoro::Task<> ensureDeviceSessionIfNeeded(QString base);
    // The user with a storefront filled in (and saved) when one is found, asking the host
    // first; the user unchanged when none is; nothing for a user without a token.
    [[nodiscard]] QCoro::Task<std::optional<AppleMusicUser>> ensureStorefrontIfMissing(
        AppleMusicUser user);
    // Told by the sign-in state holder once it shows an authenticated state.
    void markSubscriptionVerified() const;
    // The user re-read from the streamer for the token refresh; nothing for an empty base or
    // on failure. Never throws.
    [[nodiscard]] QCoro::Task<std::optional<AppleMusicUser>> recoverSession(QString base);
    // Forgets the copy and the developer token; the streamer is not told.
    [[nodiscard]] QCoro::Task<> clearLocalSession();
    // clearLocalSession, then the streamer's login replaced by the empty one (a failure only
    // logged; nothing sent for an empty base), then the playlist-delete notice forgotten.
    [[nodiscard]] QCoro::Task<> logout(QString base);

    // The login record in what the streamer answered (see the class comment); null for an
    // answer that is not an object.
    [[nodiscard]] static Json sessionMapOf(const Json &answer);

    [[nodiscard]] StreamerSessionSide &sessionSide() { return m_session; }
    [[nodiscard]] const AppleMusicNativeBridge &bridge() const { return m_bridge; }

private:
    [[nodiscard]] QCoro::Task<QString> fetchDevToken(QString accountToken);
    [[nodiscard]] QCoro::Task<AppleMusicUser> userFromSession(Json session, bool refreshShazam);
    [[nodiscard]] QCoro::Task<std::optional<AppleMusicUser>> readDevice(
        QString base, bool clearWhenEmpty, bool refreshShazam);
    // The storefront of the user token: the host's first when `withBridge`, else (or when it
    // answers none) Apple Music's; "" when neither has one.
    [[nodiscard]] QCoro::Task<QString> lookupStorefront(QString userToken, bool withBridge);
    void forgetDevToken();

    AppleMusicUserStore m_store;
    Services m_services;
    Expired m_expired;
    AccountToken m_accountToken;
    AppleMusicNativeBridge m_bridge;
    StreamerSessionSide m_session;
    std::optional<QString> m_token;
    DevTokenSource m_source = DevTokenSource::none;
    std::optional<QString> m_tokenAccount;
    // Taken by every forgetting of the token, so a fetch that ends after it caches nothing.
    quint64 m_tokenGeneration = 0;
    SingleFlight<QString> m_fetch;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
