#include "usecases/auth_use_cases.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "repositories/auth_repository.h"
#include "repositories/member_repository.h"
#include "services/http/http_exceptions.h"

#include <QStringDecoder>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The failure text of a login, as the login screen shows it: a translation key.
QString loginFailure(const std::optional<QString> &message)
{
    const QString trimmed = message.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? u"login_failed"_s : trimmed;
}

// The same for a login request that failed. Only the cloud's own words are shown: an answer
// that could not be read (no JSON) fails with a key of the reader's, which means nothing to the
// member. A request that got no answer at all never reached the cloud, which the member can
// mend (the network, a proxy), unlike a refusal: that is said instead of a bare failure.
QString loginFailure(const ErrorValue &error)
{
    const bool fromCloud = error.statusCode >= 400 || error.code.has_value();
    if (fromCloud)
        return loginFailure(std::optional(error.message));
    return error.statusCode == 0 ? u"login_failed_no_connection"_s : loginFailure(std::nullopt);
}

// The answer of an account call that was never sent.
QCoro::Task<CloudCodeMessage> refusedCall()
{
    co_return CloudCodeMessage{.code = u"error"_s, .message = QString(), .password = std::nullopt};
}

// The origin of a base, for telling whether two bases name one streamer.
std::optional<QString> originOf(const QString &base)
{
    const QUrl url(base.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == u"https"_s ? 443 : 80);
    return scheme + u"://"_s + url.host().toLower() + u':' + QString::number(port);
}

} // namespace ORVIA_UNIT
} // namespace

QString jwtField(const QString &token, const QString &claim)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() < 2)
        return {};
    QString payload = parts.at(1);
    payload.replace(u'-', u'+').replace(u'_', u'/');
    // A length of 1 more than a multiple of 4 is no base64 at all, padded or not.
    if (payload.size() % 4 == 1)
        return {};
    while (payload.size() % 4 != 0)
        payload.append(u'=');
    const auto decoded = QByteArray::fromBase64Encoding(
        payload.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return {};
    const std::optional<Json> claims = parseJson(text);
    if (!claims || !claims->is_object())
        return {};
    const Json *value = presentMember(*claims, toStd(claim));
    return value ? lenientTextForm(*value) : QString();
}

AuthUseCases::AuthUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

std::optional<OrviaUser> AuthUseCases::currentUser() const
{
    return m_in.store.load();
}

bool AuthUseCases::isLocalLoginHeld() const
{
    return m_holdUntil && m_in.clock.monotonicNow() < *m_holdUntil;
}

QCoro::Task<OrviaUser> AuthUseCases::login(QString email, QString password)
{
    const QString base = m_in.cloudBase();
    if (!OrviaAuthDioService::isSecureBase(base)) {
        Logging::w(u"[auth] login refused: the cloud is not reached over https"_s);
        throw AppError(ORVIA_UNIT::loginFailure(std::nullopt));
    }
    const Lifetime::Guard alive = m_lifetime.guard();
    const ResultValue<LoginResponse> result
        = co_await m_in.auth.login(base, email, std::move(password));
    alive.check();
    if (result.error)
        throw AppError(ORVIA_UNIT::loginFailure(*result.error));
    if (!result.data || result.data->code.value_or(QString()) != u"200"_s)
        throw AppError(ORVIA_UNIT::loginFailure(result.data ? result.data->message : std::nullopt));
    const LoginResponse &reply = *result.data;
    const QString token = reply.accessToken.value_or(QString());
    const OrviaUser user{
        .accessToken = token,
        .email = reply.email.value_or(email),
        .userName = reply.userName.value_or(QString()),
        .orviaId = jwtField(token, u"id"_s),
        .profileImage = reply.profileImage.value_or(QString()),
    };
    co_await m_in.store.save(user);
    alive.check();
    const bool handedOver = co_await notifyDevice(user.accessToken, user.email, user.userName);
    alive.check();
    m_loginNotHandedOver = !handedOver;
    m_holdUntil = m_in.clock.monotonicNow() + LocalLoginHold;
    co_return user;
}

QCoro::Task<DeviceAccountRead> AuthUseCases::loadFromDevice(QString controlBase)
{
    return readDevice(std::move(controlBase), ReadMode::Load);
}

QCoro::Task<DeviceAccountRead> AuthUseCases::syncFromDevice(QString controlBase)
{
    return readDevice(std::move(controlBase), ReadMode::Sync);
}

QCoro::Task<DeviceAccountRead> AuthUseCases::readDevice(QString controlBase, ReadMode mode)
{
    // A member token read from anyone but the connected streamer, or over plain http, could be
    // anybody's: such an answer is not acted on at all, not even as "nobody signed in".
    if (!isConnectedOverTls(controlBase)) {
        Logging::i(u"[auth] account read skipped: not the connected streamer over https"_s);
        co_return DeviceAccountRead{};
    }
    const Lifetime::Guard alive = m_lifetime.guard();
    const quint64 handOversBefore = m_handOvers;
    std::optional<ResultValue<OrviaUserInfoResponse>> result;
    try {
        result = co_await m_in.auth.getOrviaUserInfo(controlBase);
    } catch (const UnauthorisedException &) {
        if (mode == ReadMode::Load)
            throw;
        co_return DeviceAccountRead{};
    }
    alive.check();
    if (result->error) {
        if (mode == ReadMode::Load)
            std::rethrow_exception(result->error->toException());
        co_return DeviceAccountRead{};
    }
    if (!result->data || result->data->code.value_or(QString()) == u"SLEEP"_s)
        co_return DeviceAccountRead{};
    const OrviaUserInfoResponse reply = *result->data;
    const QString token = reply.accessKey.value_or(QString());

    if (token.isEmpty()) {
        // A member who signed in here while no streamer could take the login (none connected
        // yet, or not confirmed) is handed to the streamer that answers with nobody signed in:
        // that answer is no sign-out, however long the user took to pick it. A read that was
        // asked before a hand-over began, or while one is under way, crossed it and hands
        // nothing; a later one that still finds nobody hands the member again.
        const std::optional<OrviaUser> stored = m_in.store.load();
        if (m_loginNotHandedOver && stored && stored->isAuthenticated()) {
            if (m_handOvers == handOversBefore && !m_handingOver) {
                ++m_handOvers;
                m_handingOver = true;
                co_await notifyDevice(stored->accessToken, stored->email, stored->userName);
                alive.check();
                m_handingOver = false;
            }
            co_return DeviceAccountRead{.known = false, .user = stored};
        }
        if (isLocalLoginHeld())
            co_return DeviceAccountRead{.known = false, .user = stored};
        co_await m_in.store.clear();
        co_return DeviceAccountRead{.known = true, .user = std::nullopt};
    }

    // The streamer shows the member handed to it: the hand-over is done, whatever the cloud
    // says of the token, and an answer with nobody signed in from now on is a sign-out.
    if (m_loginNotHandedOver) {
        const std::optional<OrviaUser> stored = m_in.store.load();
        if (stored && stored->accessToken == token)
            m_loginNotHandedOver = false;
    }
    const QString orviaId = jwtField(token, u"id"_s);
    const Profile profile = co_await confirmedProfile(orviaId, token);
    alive.check();
    if (!profile.confirmed) {
        Logging::i(u"[auth] the streamer's member was not confirmed by the cloud; kept as is"_s);
        co_return DeviceAccountRead{};
    }
    // The streamer's own member outranks a login it never took.
    m_loginNotHandedOver = false;
    QString image = profile.profileImage;
    if (image.isEmpty()) {
        const std::optional<OrviaUser> stored = m_in.store.load();
        if (stored && stored->orviaId == orviaId)
            image = stored->profileImage;
    }
    const OrviaUser user{
        .accessToken = token,
        .email = reply.email.value_or(QString()),
        .userName = reply.userName.value_or(QString()),
        .orviaId = orviaId,
        .profileImage = image,
    };
    co_await m_in.store.save(user);
    co_return DeviceAccountRead{.known = true, .user = user};
}

QCoro::Task<AuthUseCases::Profile> AuthUseCases::confirmedProfile(QString orviaId, QString token)
{
    const std::optional<qint64> memberId = parseIntegerText(orviaId);
    if (!memberId)
        co_return Profile{};
    const Lifetime::Guard alive = m_lifetime.guard();
    std::optional<ResultValue<Json>> read;
    try {
        read = co_await m_in.members.fetchProfile(m_in.cloudBase(), *memberId, std::move(token));
    } catch (const UnauthorisedException &) {
        co_return Profile{};
    }
    alive.check();
    if (read->error || !read->data)
        co_return Profile{};
    const Json *member = presentMember(*read->data, "member");
    if (!member || integerOrIntegerText(presentMember(*member, "id")) != memberId)
        co_return Profile{};
    co_return Profile{.confirmed = true, .profileImage = memberText(*member, "profileImage")};
}

QCoro::Task<> AuthUseCases::logout()
{
    m_holdUntil.reset();
    m_loginNotHandedOver = false;
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<OrviaUser> stored = m_in.store.load();
    if (stored && !stored->accessToken.isEmpty()) {
        co_await notifyDevice(QString(), QString(), QString());
        alive.check();
    }
    co_await m_in.store.clear();
}

QCoro::Task<CloudCodeMessage> AuthUseCases::signUp(
    QString email, QString nickname, QString password, QString orviaId)
{
    const QString base = m_in.cloudBase();
    if (!OrviaAuthDioService::isSecureBase(base)) {
        Logging::w(u"[auth] sign-up refused: the cloud is not reached over https"_s);
        return ORVIA_UNIT::refusedCall();
    }
    return m_in.auth.signUp(
        base, std::move(email), std::move(nickname), std::move(password), std::move(orviaId));
}

QCoro::Task<QStringList> AuthUseCases::findId(QString deviceId)
{
    return m_in.auth.findId(m_in.cloudBase(), std::move(deviceId));
}

QCoro::Task<CloudCodeMessage> AuthUseCases::findPw(QString email, QString orviaId)
{
    // The answer carries a new password in clear.
    const QString base = m_in.cloudBase();
    if (!OrviaAuthDioService::isSecureBase(base)) {
        Logging::w(u"[auth] password renewal refused: the cloud is not reached over https"_s);
        return ORVIA_UNIT::refusedCall();
    }
    return m_in.auth.findPw(base, std::move(email), std::move(orviaId));
}

QCoro::Task<CloudCodeMessage> AuthUseCases::checkNickname(QString nickname)
{
    const std::optional<OrviaUser> stored = m_in.store.load();
    return m_in.auth.checkNickname(
        m_in.cloudBase(), std::move(nickname), stored ? stored->accessToken : QString());
}

QCoro::Task<std::optional<OrviaUser>> AuthUseCases::refreshProfileImage()
{
    std::optional<OrviaUser> stored = m_in.store.load();
    if (!stored || stored->accessToken.isEmpty() || stored->orviaId.isEmpty())
        co_return stored;
    const std::optional<qint64> memberId = parseIntegerText(stored->orviaId);
    if (!memberId)
        co_return stored;
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString image
        = co_await m_in.auth.fetchProfileImage(m_in.cloudBase(), *memberId, stored->accessToken);
    alive.check();
    if (image.isEmpty() || image == stored->profileImage)
        co_return stored;
    stored->profileImage = image;
    co_await m_in.store.save(*stored);
    co_return stored;
}

QCoro::Task<> AuthUseCases::clearLocalSession()
{
    m_holdUntil.reset();
    m_loginNotHandedOver = false;
    co_await m_in.store.clear();
}

QCoro::Task<bool> AuthUseCases::notifyDevice(QString accessToken, QString email, QString userName)
{
    const DeviceConnection connection = m_in.connection();
    const QString base = connection.controlApiBase().value_or(QString());
    if (base.isEmpty())
        co_return false;
    // An empty token (signing the streamer out) carries no secret and may go over plain http.
    if (!accessToken.isEmpty() && !OrviaAuthDioService::isSecureBase(base)) {
        Logging::w(u"[auth] set_orvia_user_info skipped: the streamer is not reached over https"_s);
        co_return false;
    }
    if (!accessToken.isEmpty() && m_in.maySendAccountSecrets && !m_in.maySendAccountSecrets()) {
        Logging::i(u"[auth] login not handed to a streamer that is not confirmed yet"_s);
        co_return false;
    }
    co_await m_in.auth.setOrviaUserInfo(
        base, std::move(accessToken), std::move(email), std::move(userName));
    co_return true;
}

bool AuthUseCases::isConnectedOverTls(const QString &controlBase) const
{
    const std::optional<QString> asked = ORVIA_UNIT::originOf(controlBase);
    const std::optional<QString> connected = m_in.connection().controlApiBase();
    return asked && asked->startsWith(u"https://"_s) && connected
        && ORVIA_UNIT::originOf(*connected) == asked;
}

} // namespace orvia
