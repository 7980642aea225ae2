#include "sources/tidal/tidal_login.h"

#include "core/clamped_number.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "models/tidal_subscription.h"
#include "repositories/service_auth_repositories.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/streamer_login_reads.h"
#include "usecases/auth_use_cases.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

qint64 parsedInt(const std::optional<QString> &text)
{
    return text ? parseIntegerText(*text).value_or(0) : 0;
}

qint64 lenientInt(const Json &object, std::string_view key)
{
    return integerPartOrIntegerText(presentMember(object, key)).value_or(0);
}

// The user id the token's claims name ("uid", else "userId"); 0 when they name none.
qint64 tokenUserId(const QString &token)
{
    const qint64 uid = parseIntegerText(jwtField(token, u"uid"_s)).value_or(0);
    return uid != 0 ? uid : parseIntegerText(jwtField(token, u"userId"_s)).value_or(0);
}

QString textOr(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// The session of an access token; nothing when the lookup failed. `threw` says whether it
// failed by an exception rather than a failing answer.
struct SessionLookup
{
    std::optional<TidalSessionResponse> session;
    std::optional<QString> thrown;
};

QCoro::Task<SessionLookup> lookUpSession(const TidalAuthRepository *auth, QString token)
{
    try {
        ResultValue<TidalSessionResponse> result = co_await auth->fetchSession(token);
        co_return SessionLookup{.session = std::move(result.data), .thrown = std::nullopt};
    } catch (const std::exception &error) {
        co_return SessionLookup{.session = std::nullopt, .thrown = Logging::describe(error)};
    }
}

} // namespace ORVIA_UNIT
} // namespace

TidalLogin::TidalLogin(TidalUserStore store, Services services, LoggedOut loggedOut)
    : m_store(store, u"tidal.saveStore"_s, u"tidal.clearStore"_s)
    , m_services(services)
    , m_session(services.account,
          m_store.codec(u"tidal"_s, ReadCommand, WriteCommand,
              [](const Json &session) {
                  return !memberText(session, "authorization_token").isEmpty();
              }),
          std::move(loggedOut))
{ }

QString TidalLogin::countryOrDefault(const QString &country)
{
    const QString trimmed = country.trimmed();
    return trimmed.isEmpty() ? u"US"_s : trimmed;
}

int TidalLogin::qualityFromLabel(const QString &label)
{
    const QString key = label.trimmed().toUpper().replace(u'-', u'_');
    if (key == u"HIGH"_s)
        return 1;
    if (key == u"LOSSLESS"_s)
        return 2;
    if (key == u"HI_RES"_s || key == u"HIRES"_s || key == u"HI_RES_LOSSLESS"_s
        || key == u"HIRES_LOSSLESS"_s)
        return 3;
    return 0;
}

int TidalLogin::qualityFromPlanType(const QString &planType)
{
    const QString key = planType.trimmed().toUpper().replace(u' ', u'_');
    const auto containsAny = [&key](std::initializer_list<QString> words) {
        return std::any_of(
            words.begin(), words.end(), [&key](const QString &word) { return key.contains(word); });
    };
    if (containsAny({u"HIFI_PLUS"_s, u"HIRES"_s, u"MAX"_s}))
        return 3;
    if (containsAny({u"HIFI"_s, u"LOSSLESS"_s}))
        return 2;
    if (containsAny({u"PREMIUM"_s, u"HIGH"_s}))
        return 1;
    return 0;
}

int TidalLogin::sessionQuality(const Json &session, const std::optional<TidalUser> &stored)
{
    const Json *value = firstPresentMember(session, {"highestSoundQuality", "soundQuality"});
    const qint64 number = integerPartOrIntegerText(value).value_or(0);
    if (number > 0)
        return clampedInt(number);
    const int labelled = value ? qualityFromLabel(lenientTextForm(*value)) : 0;
    if (labelled > 0)
        return labelled;
    return stored ? stored->quality : 0;
}

Json TidalLogin::deviceSession(const TidalUser &user)
{
    const bool clears = user.authToken.isEmpty();
    return Json{
        {"sessionId", toStd(user.sessionId)},
        {"userId", user.userId},
        {"refresh_token", toStd(user.refreshToken)},
        {"country_code", clears ? std::string() : toStd(countryOrDefault(user.countryCode))},
        {"user_id_name", toStd(user.userName)},
        {"authorization_token", toStd(user.authToken)},
        {"soundQuality", user.quality},
        {"highestSoundQuality", user.quality},
    };
}

QString TidalLogin::authorizeUrl() const
{
    return m_services.auth.authorizeUrl();
}

QCoro::Task<> TidalLogin::pushSession(QString base, TidalUser user)
{
    if (base.trimmed().isEmpty())
        co_return;
    // A login without a user id is of no use to the streamer; an empty one takes it back.
    if (!user.authToken.isEmpty() && user.userId == 0)
        co_return;
    const Json session = deviceSession(user);
    co_await m_session.push(base, session);
}

QCoro::Task<TidalLogin::Identity> TidalLogin::hydrateIdentity(
    QString country, QString token, qint64 userId)
{
    using namespace ORVIA_UNIT;
    Identity identity{.countryCode = country, .userId = userId};
    if (token.isEmpty())
        co_return identity;
    if (identity.userId == 0)
        identity.userId = tokenUserId(token);
    if (identity.userId != 0 && !identity.countryCode.trimmed().isEmpty())
        co_return identity;
    const SessionLookup lookup = co_await lookUpSession(&m_services.auth, token);
    if (lookup.thrown) {
        Logging::w(u"tidal identity hydrate failed"_s, lookup.thrown);
        co_return identity;
    }
    if (lookup.session) {
        const qint64 replied = parsedInt(lookup.session->userId);
        if (replied != 0)
            identity.userId = replied;
        if (identity.countryCode.trimmed().isEmpty())
            identity.countryCode = textOr(lookup.session->countryCode);
    }
    co_return identity;
}

QCoro::Task<int> TidalLogin::soundQualityFromSubscription(
    QString country, QString token, qint64 userId)
{
    if (userId == 0 || token.isEmpty())
        co_return 0;
    try {
        const Json answer = co_await m_services.content.subscription(userId, country, token);
        const TidalSubscription subscription = TidalSubscription::fromJson(answer);
        const int quality = qualityFromLabel(subscription.highestSoundQuality);
        co_return quality >= 1 ? quality : qualityFromPlanType(subscription.type);
    } catch (const std::exception &error) {
        Logging::d(u"tidal subscription quality failed: "_s + Logging::describe(error));
    }
    co_return 0;
}

QCoro::Task<TidalUser> TidalLogin::loginWithCode(QString code, QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    ResultValue<TidalTokenResponse> exchanged = co_await m_services.auth.exchangeToken(code);
    alive.check();
    if (exchanged.error) {
        if (exchanged.error->exception)
            std::rethrow_exception(exchanged.error->exception);
        throw std::runtime_error("tidal token exchange failed");
    }
    if (!exchanged.data || textOr(exchanged.data->accessToken).isEmpty())
        throw std::runtime_error("tidal token exchange failed");
    const TidalTokenResponse tokens = *exchanged.data;
    const QString access = *tokens.accessToken;
    const TidalTokenUserDTO tokenUser = tokens.user.value_or(TidalTokenUserDTO{});

    QString country = textOr(tokenUser.countryCode);
    qint64 userId = parsedInt(tokenUser.userId);
    if (userId == 0)
        userId = tokenUserId(access);

    QString sessionId;
    const SessionLookup lookup = co_await lookUpSession(&m_services.auth, access);
    alive.check();
    if (lookup.session) {
        sessionId = textOr(lookup.session->sessionId);
        if (lookup.session->userId)
            userId = parsedInt(lookup.session->userId);
        if (country.isEmpty())
            country = textOr(lookup.session->countryCode);
    }
    if (sessionId.isEmpty())
        throw std::runtime_error("tidal sessionId missing after login");

    country = countryOrDefault(country);
    const int quality = co_await soundQualityFromSubscription(country, access, userId);
    alive.check();
    const TidalUser user{
        .authToken = access,
        .refreshToken = textOr(tokens.refreshToken),
        .countryCode = country,
        .sessionId = sessionId,
        .userId = userId,
        .userName = textOr(tokenUser.username),
        .quality = quality,
    };
    // The sign-in outranks every read still in flight.
    (void)m_session.begin();
    m_store.save(user);
    co_await pushSession(base, user);
    alive.check();
    co_return user;
}

QCoro::Task<> TidalLogin::logout(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> stored = m_store.load();
    (void)m_session.begin();
    if (stored && !stored->authToken.isEmpty()) {
        try {
            co_await m_services.auth.logout(stored->authToken);
        } catch (const std::exception &) {
            // Signing out here goes on whatever Tidal answered.
        }
        alive.check();
    }
    (void)m_session.begin();
    m_store.clear();
    const TidalUser signedOut;
    co_await pushSession(base, signedOut);
}

QCoro::Task<std::optional<TidalUser>> TidalLogin::loadFromDevice(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const StreamerSessionSide::Read read = co_await m_session.read(base);
    alive.check();
    if (read.outcome == StreamerSessionSide::Read::Outcome::asleep)
        co_return m_store.load();
    if (read.outcome == StreamerSessionSide::Read::Outcome::noSession) {
        if (!m_session.isCurrent(read.ticket))
            co_return m_store.load();
        m_store.clear();
        co_return std::nullopt;
    }

    const Json &session = read.session;
    const QString token = memberText(session, "authorization_token");
    const std::optional<TidalUser> stored = m_store.load();

    const QString deviceCountry = memberText(session, "country_code");
    QString country = !deviceCountry.isEmpty() ? deviceCountry
        : stored                               ? stored->countryCode
                                               : QString();
    const qint64 deviceUserId = lenientInt(session, "userId");
    qint64 userId = deviceUserId != 0 ? deviceUserId : stored ? stored->userId : 0;
    if (userId == 0)
        userId = tokenUserId(token);

    QString refreshToken = memberText(session, "refresh_token");
    if (refreshToken.isEmpty()) {
        // A stored refresh token belongs to the stored user only.
        refreshToken = stored && (stored->userId == 0 || stored->userId == userId)
            ? stored->refreshToken
            : QString();
    }

    int quality = sessionQuality(session, stored);
    if (quality == 0)
        quality = co_await soundQualityFromSubscription(country, token, userId);
    alive.check();

    QString sessionId
        = presentMemberText(session, "sessionId").value_or(stored ? stored->sessionId : QString());

    if (userId == 0 || country.trimmed().isEmpty()) {
        const Identity identity = co_await hydrateIdentity(country, token, userId);
        alive.check();
        country = identity.countryCode;
        userId = identity.userId;
    }
    country = countryOrDefault(country);

    if (sessionId.isEmpty()) {
        const SessionLookup lookup = co_await lookUpSession(&m_services.auth, token);
        alive.check();
        if (lookup.thrown) {
            Logging::w(u"tidal device session missing sessionId; /sessions hydrate failed"_s,
                lookup.thrown);
        } else if (lookup.session) {
            sessionId = textOr(lookup.session->sessionId);
            const qint64 replied = parsedInt(lookup.session->userId);
            if (replied != 0)
                userId = replied;
        }
    }

    const TidalUser user{
        .authToken = token,
        .refreshToken = refreshToken,
        .countryCode = country,
        .sessionId = sessionId,
        .userId = userId,
        .userName = memberText(session, "user_id_name"),
        .quality = quality,
    };
    if (!m_session.isCurrent(read.ticket))
        co_return m_store.load();
    m_store.save(user);
    // The streamer's own record lacked what the app worked out: complete it.
    if (userId != 0 && (deviceCountry.trimmed().isEmpty() || deviceUserId == 0))
        co_await pushSession(base, user);
    alive.check();
    co_return user;
}

QCoro::Task<> TidalLogin::ensureDeviceSession(QString base)
{
    return streamer_login_reads::ensureSignedIn<TidalUser>(
        m_session, std::move(base), [this](QString at) { return loadFromDevice(std::move(at)); });
}

QCoro::Task<std::optional<TidalUser>> TidalLogin::refreshSession(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const StreamerSessionSide::Ticket ticket = m_session.current();
    const std::optional<TidalUser> stored = m_store.load();
    if (!stored || stored->refreshToken.isEmpty())
        co_return std::nullopt;

    std::optional<TidalTokenResponse> tokens;
    try {
        ResultValue<TidalTokenResponse> refreshed
            = co_await m_services.auth.refreshToken(stored->refreshToken);
        alive.check();
        if (!refreshed.error)
            tokens = std::move(refreshed.data);
    } catch (const std::exception &) {
        tokens.reset();
    }
    alive.check();
    if (!tokens || textOr(tokens->accessToken).isEmpty())
        co_return std::nullopt;
    const QString access = *tokens->accessToken;
    const TidalTokenUserDTO tokenUser = tokens->user.value_or(TidalTokenUserDTO{});

    const SessionLookup lookup = co_await lookUpSession(&m_services.auth, access);
    alive.check();
    if (!lookup.session) {
        Logging::w(u"tidal refresh: /sessions failed — skip push"_s, lookup.thrown);
        co_return std::nullopt;
    }
    if (textOr(lookup.session->sessionId).isEmpty()) {
        Logging::w(u"tidal refresh: empty sessionId — skip push"_s);
        co_return std::nullopt;
    }

    qint64 userId = parsedInt(tokenUser.userId);
    if (userId == 0)
        userId = stored->userId;
    if (const qint64 replied = parsedInt(lookup.session->userId); replied != 0)
        userId = replied;
    QString country = textOr(tokenUser.countryCode);
    if (country.isEmpty())
        country = textOr(lookup.session->countryCode);
    if (country.isEmpty())
        country = stored->countryCode;
    country = countryOrDefault(country);
    const QString userName
        = textOr(tokenUser.username).isEmpty() ? stored->userName : *tokenUser.username;
    int quality = co_await soundQualityFromSubscription(country, access, userId);
    alive.check();
    if (quality < 1)
        quality = stored->quality;
    const QString newRefresh = textOr(tokens->refreshToken);

    const TidalUser user{
        .authToken = access,
        .refreshToken = newRefresh.isEmpty() ? stored->refreshToken : newRefresh,
        .countryCode = country,
        .sessionId = *lookup.session->sessionId,
        .userId = userId,
        .userName = userName,
        .quality = quality,
    };
    // A sign-out or a read of the streamer meanwhile decided; the refresh gives way.
    if (!m_session.isCurrent(ticket))
        co_return m_store.load();
    m_store.save(user);
    if (base.trimmed().isEmpty())
        co_return user;
    if (!co_await m_session.allowsPush(base))
        co_return m_store.load();
    alive.check();
    co_await pushSession(base, user);
    alive.check();
    co_return user;
}

QCoro::Task<std::optional<TidalUser>> TidalLogin::recoverSession(QString base)
{
    return streamer_login_reads::noneOnFailure(
        refreshSession(std::move(base)), u"tidal recover session failed"_s);
}

std::optional<TidalUser> TidalLogin::currentUser() const
{
    std::optional<TidalUser> stored = m_store.load();
    if (!stored || stored->authToken.isEmpty())
        return stored;
    const QString country = countryOrDefault(stored->countryCode);
    if (country != stored->countryCode)
        stored->countryCode = country;
    return stored;
}

QCoro::Task<std::optional<TidalUser>> TidalLogin::resolveCatalogIdentity()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const StreamerSessionSide::Ticket ticket = m_session.current();
    const std::optional<TidalUser> stored = m_store.load();
    if (!stored || stored->authToken.isEmpty())
        co_return std::nullopt;
    Identity identity{.countryCode = stored->countryCode, .userId = stored->userId};
    if (identity.userId == 0 || identity.countryCode.trimmed().isEmpty()) {
        identity = co_await hydrateIdentity(stored->countryCode, stored->authToken, stored->userId);
        alive.check();
    }
    identity.countryCode = countryOrDefault(identity.countryCode);
    if (identity.userId == stored->userId && identity.countryCode == stored->countryCode)
        co_return stored;
    TidalUser completed = *stored;
    completed.userId = identity.userId;
    completed.countryCode = identity.countryCode;
    if (m_session.isCurrent(ticket))
        m_store.save(completed);
    co_return completed;
}

} // namespace orvia
