#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "data/stores/tidal_user_store.h"
#include "models/tidal_user.h"
#include "sources/streamer_login_reads.h"
#include "sources/tidal/tidal_session.h"
#include "usecases/session/streamer_session_side.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class OrviaDeviceAccountDioService;
class TidalAuthRepository;
class TidalContentDioService;

// The Tidal login. The streamer holds it; the app keeps a copy (TidalUserStore) so that it can
// call Tidal itself and tell at once whether an account is linked. This object signs in with
// the login page's code and hands the login to the streamer, reads the streamer's login back
// into the copy (the streamer wins, an empty one clears the copy, a sleeping streamer changes
// nothing), refreshes the tokens and pushes them only while the streamer still holds a login,
// and signs out on both sides.
//
// Every operation that talks to the streamer takes its control API base ("the base"). The
// quality of a login is 0 unknown, 1 HIGH, 2 LOSSLESS, 3 HI_RES: from the streamer's record
// when it names one, else from the account's subscription. Claims of the access token are read
// only to learn the user's id when nothing else gives it, never to decide anything.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class TidalLogin : public TidalSession
{
public:
    struct Services
    {
        TidalAuthRepository &auth;
        TidalContentDioService &content;
        OrviaDeviceAccountDioService &account;
    };
    // Told when the streamer took back a login the app held (the root fires
    // ServiceSessionExpiredEvent "TIDAL").
    using LoggedOut = std::function<void()>;

    static inline const QString ReadCommand = QStringLiteral("tidalPlay_get_session_info");
    static inline const QString WriteCommand = QStringLiteral("tidalPlay_set_session_info");

    TidalLogin(TidalUserStore store, Services services, LoggedOut loggedOut);

    // The Tidal login page; the sign-in screen takes the "code" from its redirect.
    [[nodiscard]] QString authorizeUrl() const;
    // Exchanges the code, completes the user (session, id, country, quality), stores it and
    // hands it to the streamer at `base` (only with a user id). Throws the exchange's error,
    // "tidal token exchange failed" or "tidal sessionId missing after login"; nothing is stored
    // then.
    [[nodiscard]] QCoro::Task<TidalUser> loginWithCode(QString code, QString base);
    // Signs out at Tidal (failures ignored), clears the copy and hands the streamer the empty
    // login.
    [[nodiscard]] QCoro::Task<> logout(QString base);
    // The streamer's login read into the copy. A sleeping streamer gives the copy unchanged;
    // no usable login on the streamer clears it and gives nothing. Throws only a failure to
    // reach the streamer. A read overtaken by a newer read or a sign-in or sign-out changes
    // nothing and gives the copy as it now is.
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> loadFromDevice(QString base);
    // The check before play: loadFromDevice, and when the streamer has taken back a login the
    // app held, the logout is told. Never throws.
    [[nodiscard]] QCoro::Task<> ensureDeviceSession(QString base) override;
    // New tokens for the stored refresh token, stored; handed to the streamer only while it
    // still holds a login. Nothing when there is nothing to refresh or the refresh failed.
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> refreshSession(QString base);
    // refreshSession for the token refresh of requests; never throws.
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> recoverSession(QString base);
    // The stored user, its country defaulted (not saved). Synchronous and cheap.
    [[nodiscard]] std::optional<TidalUser> currentUser() const override;
    // The stored user with its id and country completed (and saved when they changed);
    // nothing without a login.
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> resolveCatalogIdentity() override;

    // The text trimmed, or "US" when that is empty.
    [[nodiscard]] static QString countryOrDefault(const QString &country);
    // A quality label ("HI_RES_LOSSLESS", "lossless", "Hi-Res") as a level; 0 for others.
    [[nodiscard]] static int qualityFromLabel(const QString &label);
    // A subscription plan type ("HiFi Plus", "PREMIUM") as a level; 0 for others.
    [[nodiscard]] static int qualityFromPlanType(const QString &planType);
    // The level the streamer's record names ("highestSoundQuality", else "soundQuality", as a
    // number or a label), else the stored user's, else 0.
    [[nodiscard]] static int sessionQuality(
        const Json &session, const std::optional<TidalUser> &stored);
    // The record handed to the streamer for `user`, its eight keys in order. The empty user
    // gives the record that takes the login back.
    [[nodiscard]] static Json deviceSession(const TidalUser &user);

    [[nodiscard]] StreamerSessionSide &sessionSide() { return m_session; }

private:
    struct Identity
    {
        QString countryCode;
        qint64 userId = 0;
    };

    [[nodiscard]] QCoro::Task<> pushSession(QString base, TidalUser user);
    [[nodiscard]] QCoro::Task<Identity> hydrateIdentity(
        QString country, QString token, qint64 userId);
    [[nodiscard]] QCoro::Task<int> soundQualityFromSubscription(
        QString country, QString token, qint64 userId);

    streamer_login_reads::StoredCopy<TidalUser, TidalUserStore> m_store;
    Services m_services;
    StreamerSessionSide m_session;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
