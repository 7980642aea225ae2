#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "data/stores/kugou_user_store.h"
#include "models/kugou_user.h"
#include "usecases/session/streamer_session_side.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class KugouAuthDioService;
class KugouPlayDioService;
class OrviaDeviceAccountDioService;

// The Kugou login. The streamer holds it; the app keeps a copy (KugouUserStore). This object
// signs in with a phone number and an SMS code, completes the login with the profile and the
// membership entitlements, hands it to the streamer, reads the streamer's login back before
// every play (the streamer wins), and offers the account calls of the Kugou screens and the
// usage reports.
//
// A logout opens a 5-second window during which every answer of the streamer counts as signed
// out, so that a login the streamer still reports right after the logout is not restored. The
// region check is cached by the app's clock: 30 minutes for a yes, 60 seconds for a no.
//
// The streamer's record is {"KUGOU_LoginUserItem": {"userId", "token", "expire"}}, or "" for
// no login; the fields are also read at the top of the answer. The device token and the device
// id made from it are never logged. The object and everything handed to it must outlive its
// calls (the root keeps them).
class KugouLogin
{
public:
    struct Services
    {
        KugouAuthDioService &auth;
        KugouPlayDioService &play;
        OrviaDeviceAccountDioService &account;
    };
    using DeviceToken = std::function<std::optional<QString>()>;
    // Told when the streamer took back a login the app held (the root fires
    // ServiceSessionExpiredEvent "KUGOU").
    using LoggedOut = std::function<void()>;

    struct Inputs
    {
        KugouUserStore store;
        Clock &clock;
        Services services;
        DeviceToken deviceToken;
        LoggedOut loggedOut;
        QString appVersion = {};
    };

    static inline const QString ReadCommand = QStringLiteral("kugou_get_session_info");
    static inline const QString WriteCommand = QStringLiteral("kugou_set_session_info");
    static constexpr qint64 LogoutEchoMs = 5000;
    static constexpr qint64 RegionYesMs = 30 * 60 * 1000;
    static constexpr qint64 RegionNoMs = 60 * 1000;

    explicit KugouLogin(Inputs inputs);

    // True when Kugou accepted to send the code. Failures reach the caller.
    [[nodiscard]] QCoro::Task<bool> requestMobileCode(QString mobile, QString areaCode);
    // Signs in, stores the user and hands the login to the streamer at `base`. Throws
    // std::runtime_error with Kugou's "error_msg", or "kugou login failed", "kugou login empty
    // data", "kugou login missing token".
    [[nodiscard]] QCoro::Task<KugouUser> loginWithSms(
        QString code, QString base, QString mobile, QString areaCode);
    // The streamer's login read into the copy (see the class comment). Never throws: a sleeping
    // or unreachable streamer gives the stored login (none while the logout window is open).
    [[nodiscard]] QCoro::Task<std::optional<KugouUser>> loadFromDevice(QString base);
    // The check before play; tells the logout when the streamer dropped a stored login.
    [[nodiscard]] QCoro::Task<> ensureDeviceSession(QString base);
    [[nodiscard]] QCoro::Task<> logout(QString base);
    [[nodiscard]] QCoro::Task<std::optional<KugouUser>> refreshProfile();
    [[nodiscard]] std::optional<KugouUser> currentUser() const;
    // Whether this build has what Kugou's requests need (its API origin, signing salt and
    // partner id). Without it no request can be made, whatever the network region.
    [[nodiscard]] bool isConfigured() const;
    // Never throws: a failure answers false (and is cached as such). Answers false at once,
    // without a request and without caching, when the build is not configured for Kugou.
    [[nodiscard]] QCoro::Task<bool> checkIpAccessible();
    [[nodiscard]] QCoro::Task<Json> fetchAllowArea();
    [[nodiscard]] QCoro::Task<Json> getQualitySetting(QString base);
    [[nodiscard]] QCoro::Task<Json> setQualitySetting(QString base, Json setting);
    // Throw Kugou's "error_msg", else "update nickname failed" / "update pic failed".
    [[nodiscard]] QCoro::Task<> updateNickname(QString nickname);
    [[nodiscard]] QCoro::Task<> updateAvatar(QString picture);
    // Kugou's membership purchase page; only an https address is given, else none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> paymentPageUrl();
    // Sends the usage report of `event` with `extra`; never throws.
    [[nodiscard]] QCoro::Task<> reportBi(QString event, Json extra = Json::object());

    // The common body for the stored login (or the given one).
    [[nodiscard]] Json defaultBody(std::optional<QString> userId = std::nullopt,
        std::optional<QString> token = std::nullopt,
        std::optional<QString> deviceIdOverride = std::nullopt) const;
    // The login in the streamer's answer (text), or none.
    [[nodiscard]] static std::optional<KugouUser> userFromDeviceJson(const QString &text);
    [[nodiscard]] static std::optional<KugouUser> userFromDeviceRecord(const Json &record);

    [[nodiscard]] bool ignoresLogoutEcho() const;
    [[nodiscard]] StreamerSessionSide &sessionSide() { return m_session; }

private:
    [[nodiscard]] QCoro::Task<KugouUser> hydrateProfile(KugouUser user);
    [[nodiscard]] QCoro::Task<std::optional<KugouUser>> readDevice(QString base);
    [[nodiscard]] QCoro::Task<> postUser(QString base, Json session);
    [[nodiscard]] QCoro::Task<> updateProfile(const char *key, QString value, const char *fallback);
    [[nodiscard]] Json anonymousBody() const;
    void save(const KugouUser &user);
    void clearStore();

    Inputs m_in;
    StreamerSessionSide m_session;
    std::optional<bool> m_regionAnswer;
    qint64 m_regionAt = 0;
    std::optional<qint64> m_logoutEchoUntil;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
