#include "sources/bugs/bugs_login.h"

#include "core/clamped_number.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "repositories/service_auth_repositories.h"
#include "services/bugs/bugs_play_dio_service.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "sources/streamer_login_reads.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const Json &objectOrEmpty(const Json *value)
{
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

bool sessionHoldsLogin(const Json &record)
{
    return !memberText(record, "BUGS_AccessToken").isEmpty();
}

QString orFallback(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace ORVIA_UNIT
} // namespace

BugsLogin::BugsLogin(BugsUserStore store, Services services, LoggedOut loggedOut)
    : m_store(store, u"bugs.saveStore"_s, u"bugs.clearStore"_s)
    , m_services(services)
    , m_session(services.account,
          m_store.codec(u"bugs"_s, ReadCommand, WriteCommand,
              [](const Json &session) { return ORVIA_UNIT::sessionHoldsLogin(session); }),
          std::move(loggedOut))
    , m_reads(m_session, m_store.readAs([](const Json &session, std::optional<BugsUser> stored) {
        return userFromSession(session, stored);
    }),
          u"bugs device session load failed"_s)
{ }

qint64 BugsLogin::toInt(const Json *value)
{
    if (value && value->is_number_float()) {
        const double number = value->get<double>();
        return clampedInteger(number);
    }
    return integerPartOrDecimalText(value).value_or(0);
}

bool BugsLogin::toBool(const Json *value)
{
    if (!value || value->is_null())
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    const QString text = lenientTextForm(*value).trimmed().toLower();
    return text == u"true"_s || text == u"1"_s || text == u"y"_s;
}

BugsUser BugsLogin::userFromSession(const Json &session, const std::optional<BugsUser> &stored)
{
    const qint64 expiresIn = toInt(member(session, "BUGS_ExpiresIn"));
    return BugsUser{
        .accessToken = memberText(session, "BUGS_AccessToken"),
        .refreshToken = ORVIA_UNIT::orFallback(
            memberText(session, "BUGS_RefreshToken"), stored ? stored->refreshToken : QString()),
        .expiresIn = expiresIn != 0 ? expiresIn
            : stored                ? stored->expiresIn
                                    : 0,
        .tokenType = memberText(session, "BUGS_TokenType"),
        .scope = memberText(session, "BUGS_Scope"),
        .nickname = memberText(session, "BUGS_Nickname"),
        .productName = memberText(session, "BUGS_ProductName"),
        .productDisplayEndDt = memberText(session, "BUGS_ProductDisplayEndDt"),
        .streamingYn = toBool(member(session, "BUGS_StreamingYn")),
        .flacPremiumYn = toBool(member(session, "BUGS_FlacPremiumYn")),
        .adultYn = toBool(member(session, "BUGS_AdultYn")),
    };
}

BugsUser BugsLogin::withTokens(BugsUser profile, const Json &reply, const QString &accessToken)
{
    profile.accessToken = accessToken;
    profile.refreshToken
        = ORVIA_UNIT::orFallback(memberText(reply, "refresh_token"), profile.refreshToken);
    if (const qint64 expiresIn = toInt(member(reply, "expires_in")); expiresIn != 0)
        profile.expiresIn = expiresIn;
    profile.tokenType = ORVIA_UNIT::orFallback(memberText(reply, "token_type"), profile.tokenType);
    profile.scope = ORVIA_UNIT::orFallback(memberText(reply, "scope"), profile.scope);
    return profile;
}

QString BugsLogin::authorizeUrl() const
{
    return m_services.auth.authorizeUrl();
}

std::optional<BugsUser> BugsLogin::currentUser() const
{
    return m_store.load();
}

QCoro::Task<BugsUser> BugsLogin::userFrom(
    Json reply, QString accessToken, std::optional<BugsUser> fallback)
{
    // The profile starts as the fallback's and takes what the member record gives; the tokens
    // are the reply's, the fallback's where the reply has none.
    BugsUser user = fallback.value_or(BugsUser{});
    try {
        const Json answer = co_await m_services.auth.fetchUser(accessToken);
        const Json &result = ORVIA_UNIT::objectOrEmpty(member(answer, "result"));
        const Json &product = ORVIA_UNIT::objectOrEmpty(member(result, "product"));
        const Json &memberRecord = ORVIA_UNIT::objectOrEmpty(member(result, "member"));
        const Json &rights = ORVIA_UNIT::objectOrEmpty(member(product, "rights"));
        user.nickname = memberText(memberRecord, "nickname");
        user.productName = memberText(product, "product_name");
        user.productDisplayEndDt = memberText(product, "product_display_end_dt");
        user.streamingYn = toBool(member(rights, "streaming_yn"));
        user.flacPremiumYn = toBool(member(rights, "flac_premium_yn"));
        user.adultYn = toBool(member(memberRecord, "adult_yn"));
    } catch (const std::exception &error) {
        Logging::w(u"bugs fetch user failed"_s, Logging::describe(error));
    }
    co_return withTokens(std::move(user), reply, accessToken);
}

QCoro::Task<BugsUser> BugsLogin::loginWithCode(QString code, QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Json reply = co_await m_services.auth.exchangeToken(code);
    alive.check();
    const QString access = memberText(reply, "access_token");
    if (access.isEmpty())
        throw std::runtime_error("bugs token exchange failed");
    const BugsUser user = co_await userFrom(reply, access, std::nullopt);
    alive.check();
    // The sign-in outranks every read still in flight.
    (void)m_session.begin();
    m_store.save(user);
    const Json session = user.toSessionItem();
    co_await m_session.push(base, session);
    alive.check();
    co_return user;
}

QCoro::Task<std::optional<BugsUser>> BugsLogin::loadFromDevice(QString base)
{
    return m_reads.load(std::move(base));
}

QCoro::Task<> BugsLogin::ensureDeviceSession(QString base)
{
    return m_reads.ensure(std::move(base));
}

QCoro::Task<std::optional<BugsUser>> BugsLogin::refreshOrThrow(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<BugsUser> stored = m_store.load();
    if (!stored || stored->refreshToken.isEmpty())
        co_return std::nullopt;
    const Json reply = co_await m_services.auth.refreshToken(stored->refreshToken);
    alive.check();
    const QString access = memberText(reply, "access_token");
    if (access.isEmpty())
        co_return std::nullopt;
    const BugsUser user = co_await userFrom(reply, access, stored);
    alive.check();
    m_store.save(user);
    if (base.trimmed().isEmpty())
        co_return user;
    if (!co_await m_session.allowsPush(base))
        co_return m_store.load();
    alive.check();
    const Json session = user.toSessionItem();
    co_await m_session.push(base, session);
    alive.check();
    co_return user;
}

QCoro::Task<std::optional<BugsUser>> BugsLogin::refreshSession(QString base)
{
    return streamer_login_reads::noneOnFailure(
        refreshOrThrow(std::move(base)), u"bugs refresh session failed"_s);
}

QCoro::Task<std::optional<BugsUser>> BugsLogin::recoverSession(QString base)
{
    const std::optional<BugsUser> user = co_await refreshSession(std::move(base));
    if (user && user->isAuthenticated())
        co_return user;
    co_return std::nullopt;
}

QCoro::Task<> BugsLogin::logout(QString base)
{
    (void)m_session.begin();
    m_store.clear();
    const Json signedOut = BugsUser{}.toSessionItem();
    co_await m_session.push(base, signedOut);
}

} // namespace orvia
