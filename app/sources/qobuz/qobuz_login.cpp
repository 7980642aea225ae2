/*
 * Signs a Qobuz member in and out, keeping the login in the app's store and on the streamer. A
 * sign-in trades a code for tokens, looks up the member, saves the user and then sends the session
 * to the streamer; a sign-out pushes a cleared session and empties the store. m_session ranks
 * these steps against reads still in flight, and m_reads turns a session read from the streamer
 * into a user. Both sign-in and sign-out hold a lifetime guard and check it after each wait,
 * before touching members again.
 */
#include "sources/qobuz/qobuz_login.h"

#include "core/app_error.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "repositories/service_auth_repositories.h"
#include "services/qobuz/qobuz_play_dio_service.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "sources/streamer_login_reads.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const Json &objectOrEmpty(const Json *value)
{
    // Static because a reference is returned; a local empty object would be gone by the time the
    // caller reads it.
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

bool sessionHoldsLogin(const Json &record)
{
    return !memberText(QobuzLogin::sessionMapOf(record), "user_auth_token").isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

// m_session takes its codec from m_store, and m_reads uses both. Members are initialised in the
// order the class declares them, so the declarations must keep store, session, reads.
QobuzLogin::QobuzLogin(QobuzUserStore store, Services services, LoggedOut loggedOut)
    : m_store(store, u"qobuz.saveStore"_s, u"qobuz.clearStore"_s)
    , m_services(services)
    , m_session(services.account,
          m_store.codec(u"qobuz"_s, ReadCommand, WriteCommand,
              [](const Json &session) { return ORVIA_UNIT::sessionHoldsLogin(session); }),
          std::move(loggedOut))
    , m_reads(m_session, m_store.readAs([](const Json &session, std::optional<QobuzUser> stored) {
        return userFromSession(sessionMapOf(session), stored);
    }),
          u"qobuz device session load failed"_s)
{ }

Json QobuzLogin::sessionMapOf(const Json &answer)
{
    if (!answer.is_object())
        return Json();
    const Json *nested = member(answer, "QOBUZ_LoginUserItem");
    // A token at the top means the answer is the session itself, even if a nested entry is there
    // too.
    if (!memberText(answer, "user_auth_token").isEmpty() || !nested)
        return answer;
    if (nested->is_object())
        return *nested;
    // The nested session may also be JSON text and is then parsed a second time. Text that cannot
    // be parsed gives null, while text that parses to something other than an object falls back to
    // the answer as a whole.
    if (nested->is_string() && !nested->get_ref<const std::string &>().empty()) {
        try {
            Json decoded = Json::parse(nested->get_ref<const std::string &>());
            if (decoded.is_object())
                return decoded;
        } catch (const std::exception &) {
            return Json();
        }
    }
    return answer;
}

std::optional<Json> QobuzLogin::sessionMapOf(const QString &text)
{
    try {
        Json decoded = Json::parse(text.toStdString());
        Json found = sessionMapOf(decoded);
        // sessionMapOf gives null for anything that is no object, so text such as "[]" ends as no
        // session.
        if (found.is_object())
            return found;
    } catch (const std::exception &) {
        // Not JSON: no login in it.
    }
    return std::nullopt;
}

qint64 QobuzLogin::toInt(const Json *value)
{
    // A missing or unreadable number becomes 0, so callers cannot tell it from a real 0.
    return integerPartOrDecimalText(value).value_or(0);
}

QobuzUser QobuzLogin::userFromSession(const Json &session, const std::optional<QobuzUser> &stored)
{
    const Json &user = ORVIA_UNIT::objectOrEmpty(member(session, "user"));
    const Json &credential = ORVIA_UNIT::objectOrEmpty(member(user, "credential"));
    // Refresh token, user id and email fall back to the stored user when the session lacks them.
    // The access token, expiry, display name, subscription and credential come from the session
    // alone.
    const auto orStored = [&stored](const QString &value, QString QobuzUser::*field) {
        return !value.isEmpty() ? value : stored ? (*stored).*field : QString();
    };
    return QobuzUser{
        .authToken = memberText(session, "user_auth_token"),
        .refreshToken
        = orStored(memberText(session, "user_refresh_token"), &QobuzUser::refreshToken),
        .expiresIn = toInt(member(session, "user_expires_in")),
        .userId = orStored(memberText(user, "id"), &QobuzUser::userId),
        .email = orStored(memberText(user, "email"), &QobuzUser::email),
        .displayName = firstPresentMemberText(user, {"display_name", "login", "email"}),
        .subscription = firstPresentMemberText(credential, {"label", "description"}),
        .credential = credential,
    };
}

QString QobuzLogin::authorizeUrl() const
{
    return m_services.auth.authorizeUrl();
}

std::optional<QobuzUser> QobuzLogin::currentUser() const
{
    return m_store.load();
}

QCoro::Task<> QobuzLogin::sendSession(QString base, Json payload)
{
    // Failures pass through to the caller; loginWithCode relies on that to notice a refusal,
    // whereas pushSession logs them and goes on.
    co_await m_services.play.setSessionInfo(base, std::move(payload));
}

QCoro::Task<> QobuzLogin::pushSession(QString base, Json payload)
{
    if (base.trimmed().isEmpty())
        co_return;
    try {
        co_await sendSession(base, std::move(payload));
    } catch (const std::exception &error) {
        Logging::d(u"qobuz device session push failed: "_s + Logging::describe(error));
    }
}

QCoro::Task<QobuzUser> QobuzLogin::userFrom(Json tokens, QString accessToken)
{
    // The token half is filled before the member is fetched, so a failed fetch still returns a
    // user who holds the tokens, only without name, id and credential.
    QobuzUser user{
        .authToken = accessToken,
        .refreshToken = memberText(tokens, "refresh_token"),
        .expiresIn = toInt(member(tokens, "expires_in")),
    };
    try {
        const Json answer = co_await m_services.auth.fetchUser(accessToken);
        const Json *nested = member(answer, "user");
        // The member may be wrapped under "user" or be the answer itself.
        const Json &found = nested && nested->is_object() ? *nested : answer;
        user.email = memberText(found, "email");
        user.userId = memberText(found, "id");
        const std::optional<QString> named = presentMemberText(found, "display_name");
        const std::optional<QString> login = presentMemberText(found, "login");
        user.displayName = named ? *named : login ? *login : user.email;
        const Json *credential = member(found, "credential");
        if (credential && credential->is_object()) {
            user.credential = *credential;
            user.subscription = firstPresentMemberText(*credential, {"label", "description"});
        }
    } catch (const std::exception &error) {
        Logging::w(u"qobuz fetch user failed"_s, Logging::describe(error));
    }
    co_return user;
}

QCoro::Task<QobuzUser> QobuzLogin::loginWithCode(QString code, QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Json tokens = co_await m_services.auth.exchangeToken(code);
    alive.check();
    const QString access = memberText(tokens, "access_token");
    // Nothing has been saved yet, so a failed exchange leaves an earlier login in the store.
    if (access.isEmpty())
        throw std::runtime_error("qobuz token exchange failed");
    const QobuzUser user = co_await userFrom(tokens, access);
    alive.check();
    // The sign-in outranks every read still in flight.
    (void)m_session.begin();
    m_store.save(user);
    // With no streamer address the sign-in ends here, and the login is held by the store alone.
    if (base.trimmed().isEmpty())
        co_return user;
    std::optional<QString> refused;
    try {
        const Json payload = user.toLoginUserItem();
        co_await sendSession(base, payload);
    } catch (const std::exception &error) {
        // The failure is only noted here so that the lifetime check below runs on either outcome
        // before the store is touched.
        refused = Logging::describe(error);
    }
    alive.check();
    if (refused) {
        Logging::w(u"qobuz device session push failed"_s, refused);
        // The streamer is where the login lives: one it refused is no login at all.
        m_store.clear();
        throw AppError(SessionPushRefusedKey);
    }
    co_return user;
}

QCoro::Task<std::optional<QobuzUser>> QobuzLogin::loadFromDevice(QString base)
{
    return m_reads.load(std::move(base));
}

QCoro::Task<> QobuzLogin::ensureDeviceSession(QString base)
{
    return m_reads.ensure(std::move(base));
}

QCoro::Task<std::optional<QobuzUser>> QobuzLogin::refreshSession(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QobuzUser> stored = m_store.load();
    if (!stored || !stored->isAuthenticated())
        co_return std::nullopt;
    if (base.trimmed().isEmpty())
        co_return stored;
    // The store is read afresh when the push is not allowed, because the login may have changed
    // during the wait; the copy in stored dates from before it.
    if (!co_await m_session.allowsPush(base))
        co_return m_store.load();
    alive.check();
    const Json payload = stored->toLoginUserItem();
    // A failed push is only logged, so the stored user is returned all the same.
    co_await pushSession(base, payload);
    alive.check();
    co_return stored;
}

QCoro::Task<std::optional<QobuzUser>> QobuzLogin::recoverSession(QString base)
{
    return streamer_login_reads::noneOnFailure(
        refreshSession(std::move(base)), u"qobuz recover session failed"_s);
}

QCoro::Task<> QobuzLogin::logout(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    (void)m_session.begin();
    // A push that fails does not stop the sign-out. The session is begun again after the wait, so
    // a read started while the push was out is outranked too and cannot bring the login back.
    co_await pushSession(base, Json(std::string()));
    alive.check();
    (void)m_session.begin();
    m_store.clear();
}

} // namespace orvia
