#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "data/stores/bugs_user_store.h"
#include "models/bugs_user.h"
#include "sources/streamer_login_reads.h"
#include "usecases/session/streamer_session_side.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BugsAuthRepository;
class BugsPlayDioService;
class OrviaDeviceAccountDioService;

// The Bugs login. The streamer holds it; the app keeps a copy (BugsUserStore) so that it can
// call the Bugs open API itself. This object signs in with the sign-in page's code and hands
// the login to the streamer at once, reads the streamer's login back into the copy (the
// streamer wins, no login there clears the copy, a sleeping streamer changes nothing),
// refreshes the tokens when the open API refuses them and pushes the refreshed login only while
// the streamer still holds one, and signs out on both sides.
//
// The streamer's record is the flat session map of BugsUser::toSessionItem ("BUGS_AccessToken",
// …). Every operation that talks to the streamer takes its control API base ("the base"). The
// object and everything handed to it must outlive its calls (the root keeps them).
class BugsLogin
{
public:
    struct Services
    {
        BugsAuthRepository &auth;
        BugsPlayDioService &play;
        OrviaDeviceAccountDioService &account;
    };
    // Told when the streamer took back a login the app held (the root fires
    // ServiceSessionExpiredEvent "BUGS").
    using LoggedOut = std::function<void()>;

    static inline const QString ReadCommand = QStringLiteral("bugs_get_session_info");
    static inline const QString WriteCommand = QStringLiteral("bugs_set_session_info");

    BugsLogin(BugsUserStore store, Services services, LoggedOut loggedOut);

    // The Bugs member-login page; the sign-in screen takes the "code" its return page receives.
    // Throws ServiceSetupError in a build without the Bugs client.
    [[nodiscard]] QString authorizeUrl() const;
    // Exchanges the code, completes the user from the member record (a failed lookup is logged
    // and leaves the profile empty), stores it and hands it to the streamer at `base` without
    // asking it first (a refused hand-over is only logged). Throws the exchange's error, or
    // "bugs token exchange failed" when no access token came back (nothing stored then).
    [[nodiscard]] QCoro::Task<BugsUser> loginWithCode(QString code, QString base);
    // The streamer's login read into the copy. A sleeping streamer gives the copy unchanged;
    // no login on the streamer clears the copy and gives nothing. A failure to reach the
    // streamer is logged ("bugs device session load failed") and thrown. A read overtaken by a
    // newer one gives the copy as it is.
    [[nodiscard]] QCoro::Task<std::optional<BugsUser>> loadFromDevice(QString base);
    // The check before play: the streamer's login read, and when it holds none while the app
    // held one, the logout is told. Never throws.
    [[nodiscard]] QCoro::Task<> ensureDeviceSession(QString base);
    // New tokens for the stored refresh token, stored at once and handed to the streamer only
    // while it still holds a login (otherwise the copy is cleared and nothing is returned; a
    // sleeping or unreachable streamer keeps the refreshed copy unsent). Nothing without a
    // stored refresh token or when Bugs gives no access token. Never throws: a failure is
    // logged ("bugs refresh session failed") and gives nothing.
    [[nodiscard]] QCoro::Task<std::optional<BugsUser>> refreshSession(QString base);
    // refreshSession's user when it holds an access token, else nothing; for the token refresh
    // of requests that Bugs refused. Never throws.
    [[nodiscard]] QCoro::Task<std::optional<BugsUser>> recoverSession(QString base);
    // Clears the copy and hands the streamer the empty login (a failure only logged); without a
    // base only the copy is cleared.
    [[nodiscard]] QCoro::Task<> logout(QString base);
    // The stored user. Synchronous and cheap.
    [[nodiscard]] std::optional<BugsUser> currentUser() const;

    // The readers of the token replies and of the streamer's record.
    // An integer as it is, another number cut toward zero, a text read as a decimal integer;
    // 0 for anything else.
    [[nodiscard]] static qint64 toInt(const Json *value);
    // A boolean as it is; else true when the value's text, lower-cased, is "true", "1" or "y".
    [[nodiscard]] static bool toBool(const Json *value);
    // The user the streamer's record gives: the refresh token and lifetime fall back to the
    // stored user's when the record's are empty; every other field is the record's.
    [[nodiscard]] static BugsUser userFromSession(
        const Json &session, const std::optional<BugsUser> &stored);
    // The token fields of a token reply over `profile` (the fallback's texts and flags are kept
    // where the reply has none).
    [[nodiscard]] static BugsUser withTokens(
        BugsUser profile, const Json &reply, const QString &accessToken);

    [[nodiscard]] StreamerSessionSide &sessionSide() { return m_session; }

private:
    [[nodiscard]] QCoro::Task<BugsUser> userFrom(
        Json reply, QString accessToken, std::optional<BugsUser> fallback);
    [[nodiscard]] QCoro::Task<std::optional<BugsUser>> refreshOrThrow(QString base);

    streamer_login_reads::StoredCopy<BugsUser, BugsUserStore> m_store;
    Services m_services;
    StreamerSessionSide m_session;
    streamer_login_reads::DeviceLoginReads<BugsUser> m_reads;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
