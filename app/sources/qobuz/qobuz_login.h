#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "data/stores/qobuz_user_store.h"
#include "models/qobuz_user.h"
#include "sources/streamer_login_reads.h"
#include "usecases/session/streamer_session_side.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace orvia {

class OrviaDeviceAccountDioService;
class QobuzAuthRepository;
class QobuzPlayDioService;

// The Qobuz login. The streamer holds it; the app keeps a copy (QobuzUserStore) so that it can
// call Qobuz itself. This object signs in with the sign-in page's code and hands the login to
// the streamer, reads the streamer's login back into the copy (the streamer wins, no login
// there clears the copy, a sleeping streamer changes nothing), pushes the copy again on a
// token refresh only while the streamer still holds a login, and signs out on both sides.
//
// The streamer's record is {"user": {...}, "user_auth_token", "user_expires_in",
// "user_refresh_token"}, either at the top of its answer or under "QOBUZ_LoginUserItem" (as an
// object or as JSON text).
//
// Every operation that talks to the streamer takes its control API base ("the base"). The
// object and everything handed to it must outlive its calls (the root keeps them).
class QobuzLogin
{
public:
    // The refusal of a sign-in whose login the streamer did not take.
    static inline const QString SessionPushRefusedKey
        = QStringLiteral("qobuz_session_push_refused");

    struct Services
    {
        QobuzAuthRepository &auth;
        QobuzPlayDioService &play;
        OrviaDeviceAccountDioService &account;
    };
    // Told when the streamer took back a login the app held (the root fires
    // ServiceSessionExpiredEvent "QOBUZ").
    using LoggedOut = std::function<void()>;

    static inline const QString ReadCommand = QStringLiteral("qobuz_get_session_info");
    static inline const QString WriteCommand = QStringLiteral("qobuz_set_session_info");

    QobuzLogin(QobuzUserStore store, Services services, LoggedOut loggedOut);

    // The Qobuz sign-in page; the sign-in screen takes the "code" its return page receives.
    [[nodiscard]] QString authorizeUrl() const;
    // Exchanges the code, completes the user from Qobuz (a failed lookup is logged and leaves
    // those fields empty), stores it and hands it to the streamer at `base`. Throws the
    // exchange's error or "qobuz token exchange failed" (nothing stored then), and
    // AppError(SessionPushRefusedKey) when the streamer refused the login: the streamer holds
    // the logins, so the copy is dropped again and the user is signed out here too.
    [[nodiscard]] QCoro::Task<QobuzUser> loginWithCode(QString code, QString base);
    // The streamer's login read into the copy. A sleeping streamer gives the copy unchanged;
    // no login on the streamer clears the copy and gives nothing. A failure to reach the
    // streamer is logged and thrown. A read overtaken by a newer one gives the copy as it is.
    [[nodiscard]] QCoro::Task<std::optional<QobuzUser>> loadFromDevice(QString base);
    // The check before play: the streamer's login read, and when it holds none while the app
    // held one, the logout is told. Never throws.
    [[nodiscard]] QCoro::Task<> ensureDeviceSession(QString base);
    // The stored login handed to the streamer again, only while the streamer still holds one
    // (otherwise the copy is cleared). Nothing without a stored login; the stored user as it
    // then is otherwise. Without a base nothing is sent.
    [[nodiscard]] QCoro::Task<std::optional<QobuzUser>> refreshSession(QString base);
    // refreshSession for the token refresh of requests; never throws.
    [[nodiscard]] QCoro::Task<std::optional<QobuzUser>> recoverSession(QString base);
    // Hands the streamer the empty login (a failure only logged) and clears the copy.
    [[nodiscard]] QCoro::Task<> logout(QString base);
    // The stored user. Synchronous and cheap.
    [[nodiscard]] std::optional<QobuzUser> currentUser() const;

    // The login record in what the streamer answered (see the class comment); nothing for
    // text that is not a JSON object.
    [[nodiscard]] static std::optional<Json> sessionMapOf(const QString &text);
    [[nodiscard]] static Json sessionMapOf(const Json &answer);
    // An integer as it is, another number cut toward zero, else its text read as an integer;
    // 0 when nothing reads.
    [[nodiscard]] static qint64 toInt(const Json *value);
    // The user the streamer's record gives, the stored user filling what the record lacks.
    [[nodiscard]] static QobuzUser userFromSession(
        const Json &session, const std::optional<QobuzUser> &stored);

    [[nodiscard]] StreamerSessionSide &sessionSide() { return m_session; }

private:
    // Sends `payload` as the streamer's login; a failure is thrown.
    [[nodiscard]] QCoro::Task<> sendSession(QString base, Json payload);
    // sendSession with a failure logged at debug level and swallowed.
    [[nodiscard]] QCoro::Task<> pushSession(QString base, Json payload);
    [[nodiscard]] QCoro::Task<QobuzUser> userFrom(Json tokens, QString accessToken);

    streamer_login_reads::StoredCopy<QobuzUser, QobuzUserStore> m_store;
    Services m_services;
    StreamerSessionSide m_session;
    streamer_login_reads::DeviceLoginReads<QobuzUser> m_reads;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
