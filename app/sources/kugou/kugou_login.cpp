#include "sources/kugou/kugou_login.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_auth_dio_service.h"
#include "services/kugou/kugou_play_dio_service.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services/web/web_dio_service.h"
#include "sources/kugou/kugou_utils.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int SmsAccountType = 87;

bool succeeded(const Json &reply)
{
    return KugouUtils::toInt(presentMember(reply, "status")) == 1;
}

const Json *dataMap(const Json &reply)
{
    const Json *data = presentMember(reply, "data");
    return data && data->is_object() ? data : nullptr;
}

QString errorOf(const Json &reply, const char *fallback)
{
    const std::optional<QString> message = presentMemberText(reply, "error_msg");
    return message ? *message : QString::fromLatin1(fallback);
}

bool signedIn(const std::optional<KugouUser> &user)
{
    return user && !user->token.isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

KugouLogin::KugouLogin(Inputs inputs)
    : m_in(std::move(inputs))
    , m_session(m_in.services.account,
          StreamerSessionSide::Codec{
              .logName = u"kugou"_s,
              .readCommand = ReadCommand,
              .writeCommand = WriteCommand,
              .holdsLogin
              = [](const Json &record) { return userFromDeviceRecord(record).has_value(); },
              .hasLocalLogin = [store = m_in.store] { return ORVIA_UNIT::signedIn(store.load()); },
              .clearLocal = [store = m_in.store] { detach(store.clear(), u"kugou.clearStore"_s); },
          },
          m_in.loggedOut)
{ }

std::optional<KugouUser> KugouLogin::currentUser() const
{
    return m_in.store.load();
}

void KugouLogin::save(const KugouUser &user)
{
    detach(m_in.store.save(user), u"kugou.saveStore"_s);
}

void KugouLogin::clearStore()
{
    detach(m_in.store.clear(), u"kugou.clearStore"_s);
}

bool KugouLogin::ignoresLogoutEcho() const
{
    return m_logoutEchoUntil && m_in.clock.nowMSecsSinceEpoch() < *m_logoutEchoUntil;
}

Json KugouLogin::defaultBody(std::optional<QString> userId, std::optional<QString> token,
    std::optional<QString> deviceIdOverride) const
{
    const std::optional<KugouUser> stored = m_in.store.load();
    return KugouUtils::defaultBody({
        .partnerId = m_in.services.auth.config().partner(),
        .nowMs = m_in.clock.nowMSecsSinceEpoch(),
        .deviceToken = m_in.deviceToken(),
        .token = token ? token
            : stored   ? std::optional(stored->token)
                       : std::nullopt,
        .userId = userId ? userId
            : stored     ? std::optional(stored->userId)
                         : std::nullopt,
        .deviceIdOverride = std::move(deviceIdOverride),
    });
}

Json KugouLogin::anonymousBody() const
{
    Json body = defaultBody(QString(), QString());
    body.erase("userid");
    body.erase("token");
    return body;
}

QCoro::Task<bool> KugouLogin::requestMobileCode(QString mobile, QString areaCode)
{
    Json body = anonymousBody();
    body["mobile"] = mobile;
    body["phone_code"] = KugouUtils::phoneCode(areaCode);
    const Json reply = co_await m_in.services.auth.mobileCode(std::move(body));
    co_return ORVIA_UNIT::succeeded(reply);
}

QCoro::Task<KugouUser> KugouLogin::loginWithSms(
    QString code, QString base, QString mobile, QString areaCode)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    Json body = anonymousBody();
    body["account_type"] = ORVIA_UNIT::SmsAccountType;
    body["openid"] = mobile;
    body["access_token"] = code;
    body["phone_code"] = KugouUtils::phoneCode(areaCode);
    const Json reply = co_await m_in.services.auth.mobileLogin(std::move(body));
    alive.check();
    if (!ORVIA_UNIT::succeeded(reply))
        throw std::runtime_error(ORVIA_UNIT::errorOf(reply, "kugou login failed").toStdString());
    const Json *data = ORVIA_UNIT::dataMap(reply);
    if (!data)
        throw std::runtime_error("kugou login empty data");
    KugouUser user{.token = memberText(*data, "token"), .userId = memberText(*data, "userid")};
    if (user.token.isEmpty() || user.userId.isEmpty())
        throw std::runtime_error("kugou login missing token");
    user.expire = KugouUtils::toInt(presentMember(*data, "expire"));
    user = co_await hydrateProfile(std::move(user));
    alive.check();
    m_logoutEchoUntil.reset();
    // The sign-in outranks every read still in flight.
    (void)m_session.begin();
    save(user);
    co_await postUser(base, user.toSessionItem());
    alive.check();
    Json extra = Json::object();
    extra["account_type"] = ORVIA_UNIT::SmsAccountType;
    extra["login_result"] = 1;
    detach(reportBi(u"login"_s, std::move(extra)), u"kugou.loginReport"_s);
    co_return user;
}

QCoro::Task<KugouUser> KugouLogin::hydrateProfile(KugouUser user)
{
    try {
        const Json reply
            = co_await m_in.services.auth.userInfo(defaultBody(user.userId, user.token));
        const Json *data = ORVIA_UNIT::dataMap(reply);
        if (!ORVIA_UNIT::succeeded(reply) || !data)
            co_return user;
        QList<KugouVipInfo> vip;
        const Json *list = presentMember(*data, "vip_info");
        if (list && list->is_array()) {
            for (const Json &entry : *list)
                vip.append(KugouVipInfo::fromJson(entry));
        }
        const Json *nick = firstPresentMember(*data, {"nickname", "nick_name"});
        const Json *pic = firstPresentMember(*data, {"pic", "avatar"});
        co_return user.copyWith({.nickname = nick ? valueText(nick) : user.nickname,
            .avatar = pic ? valueText(pic) : user.avatar,
            .vipInfo = vip});
    } catch (const std::exception &error) {
        Logging::w(u"kugou hydrate profile failed"_s, Logging::describe(error));
    }
    co_return user;
}

std::optional<KugouUser> KugouLogin::userFromDeviceRecord(const Json &record)
{
    if (!record.is_object())
        return std::nullopt;
    const Json *item = presentMember(record, "KUGOU_LoginUserItem");
    if (item && item->is_string()
        && QString::fromStdString(item->get<std::string>()).trimmed().isEmpty())
        return std::nullopt;
    const Json &fields = item && item->is_object() ? *item : record;
    KugouUser user{.token = memberText(fields, "token"),
        .userId = firstPresentMemberText(fields, {"userid", "userId"})};
    if (user.token.isEmpty() || user.userId.isEmpty())
        return std::nullopt;
    user.expire = KugouUtils::toInt(presentMember(fields, "expire"));
    user.nickname = memberText(fields, "nickname");
    user.avatar = firstPresentMemberText(fields, {"pic", "avatar"});
    return user;
}

std::optional<KugouUser> KugouLogin::userFromDeviceJson(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    try {
        return userFromDeviceRecord(Json::parse(text.toStdString()));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<KugouUser>> KugouLogin::readDevice(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const StreamerSessionSide::Read read = co_await m_session.read(std::move(base));
    alive.check();
    if (read.outcome == StreamerSessionSide::Read::Outcome::asleep)
        throw DeviceSessionSleepException();
    if (!m_session.isCurrent(read.ticket))
        co_return ignoresLogoutEcho() ? std::nullopt : m_in.store.load();
    std::optional<KugouUser> user;
    if (read.outcome == StreamerSessionSide::Read::Outcome::session)
        user = userFromDeviceRecord(read.session);
    if (!ignoresLogoutEcho() && ORVIA_UNIT::signedIn(user)) {
        KugouUser hydrated = co_await hydrateProfile(*user);
        alive.check();
        save(hydrated);
        co_return hydrated;
    }
    clearStore();
    co_return std::nullopt;
}

QCoro::Task<std::optional<KugouUser>> KugouLogin::loadFromDevice(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        co_return co_await readDevice(std::move(base));
    } catch (const DeviceSessionSleepException &) {
        alive.check();
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"kugou device session load failed"_s, Logging::describe(error));
    }
    if (ignoresLogoutEcho())
        co_return std::nullopt;
    co_return m_in.store.load();
}

QCoro::Task<> KugouLogin::ensureDeviceSession(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (ignoresLogoutEcho())
        co_return;
    const bool hadLogin = ORVIA_UNIT::signedIn(m_in.store.load());
    const std::optional<KugouUser> user = co_await loadFromDevice(std::move(base));
    alive.check();
    if (ORVIA_UNIT::signedIn(user))
        co_return;
    if (hadLogin && m_in.loggedOut)
        m_in.loggedOut();
}

QCoro::Task<> KugouLogin::postUser(QString base, Json session)
{
    if (base.trimmed().isEmpty())
        co_return;
    try {
        co_await m_in.services.account.setServiceSession(base, WriteCommand, std::move(session));
    } catch (const std::exception &error) {
        Logging::w(u"kugou postUser failed"_s, Logging::describe(error));
    }
}

QCoro::Task<> KugouLogin::logout(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    m_logoutEchoUntil = m_in.clock.nowMSecsSinceEpoch() + LogoutEchoMs;
    (void)m_session.begin();
    co_await postUser(std::move(base), KugouUser::emptySessionItem());
    alive.check();
    (void)m_session.begin();
    clearStore();
}

QCoro::Task<std::optional<KugouUser>> KugouLogin::refreshProfile()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<KugouUser> stored = m_in.store.load();
    if (!ORVIA_UNIT::signedIn(stored))
        co_return std::nullopt;
    KugouUser user = co_await hydrateProfile(*stored);
    alive.check();
    save(user);
    co_return user;
}

bool KugouLogin::isConfigured() const
{
    try {
        const KugouConfig &config = m_in.services.auth.config();
        (void)config.apiBase();
        (void)config.salt();
        (void)config.partner();
        return true;
    } catch (const ServiceSetupError &) {
        return false;
    }
}

QCoro::Task<bool> KugouLogin::checkIpAccessible()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!isConfigured()) {
        Logging::i(u"kugou ip check skipped: the build is not configured for Kugou"_s);
        co_return false;
    }
    if (m_regionAnswer) {
        const qint64 period = *m_regionAnswer ? RegionYesMs : RegionNoMs;
        if (m_in.clock.nowMSecsSinceEpoch() - m_regionAt < period)
            co_return bool(*m_regionAnswer);
    }
    bool accessible = false;
    try {
        const Json body = KugouUtils::userIpBody(m_in.services.auth.config().partner(),
            m_in.clock.nowMSecsSinceEpoch(), m_in.deviceToken());
        const Json reply = co_await m_in.services.auth.userIp(body);
        alive.check();
        const Json *data = ORVIA_UNIT::dataMap(reply);
        accessible = ORVIA_UNIT::succeeded(reply) && data
            && KugouUtils::toFlag(presentMember(*data, "accessible"));
    } catch (const std::exception &error) {
        Logging::w(u"kugou ip check failed"_s, Logging::describe(error));
        accessible = false;
    }
    alive.check();
    m_regionAnswer = accessible;
    m_regionAt = m_in.clock.nowMSecsSinceEpoch();
    co_return accessible;
}

QCoro::Task<Json> KugouLogin::fetchAllowArea()
{
    const Json body = KugouUtils::userIpBody(
        m_in.services.auth.config().partner(), m_in.clock.nowMSecsSinceEpoch(), m_in.deviceToken());
    co_return co_await m_in.services.auth.allowArea(body);
}

QCoro::Task<Json> KugouLogin::getQualitySetting(QString base)
{
    return m_in.services.play.getQualitySetting(std::move(base));
}

QCoro::Task<Json> KugouLogin::setQualitySetting(QString base, Json setting)
{
    return m_in.services.play.setQualitySetting(std::move(base), std::move(setting));
}

QCoro::Task<> KugouLogin::updateProfile(const char *key, QString value, const char *fallback)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    Json body = defaultBody();
    body[key] = value;
    const bool nickname = std::string_view(key) == "nickname";
    Json reply;
    if (nickname)
        reply = co_await m_in.services.auth.updateNickname(std::move(body));
    else
        reply = co_await m_in.services.auth.updatePic(std::move(body));
    alive.check();
    if (!ORVIA_UNIT::succeeded(reply))
        throw std::runtime_error(ORVIA_UNIT::errorOf(reply, fallback).toStdString());
    if (const std::optional<KugouUser> stored = m_in.store.load()) {
        save(
            nickname ? stored->copyWith({.nickname = value}) : stored->copyWith({.avatar = value}));
    }
}

QCoro::Task<> KugouLogin::updateNickname(QString nickname)
{
    return updateProfile("nickname", std::move(nickname), "update nickname failed");
}

QCoro::Task<> KugouLogin::updateAvatar(QString picture)
{
    return updateProfile("pic", std::move(picture), "update pic failed");
}

QCoro::Task<std::optional<QString>> KugouLogin::paymentPageUrl()
{
    const Json reply = co_await m_in.services.auth.vipBuyPage(defaultBody());
    const Json *data = ORVIA_UNIT::dataMap(reply);
    if (!ORVIA_UNIT::succeeded(reply) || !data)
        co_return std::nullopt;
    const Json *inner = presentMember(*data, "data");
    if (inner && inner->is_object()) {
        const QString page = firstPresentMemberText(*inner, {"page", "url", "page_url"});
        if (!page.isEmpty())
            co_return KugouDto::httpsLink(page);
    }
    const Json *outer = firstPresentMember(*data, {"page", "url", "buy_url", "page_url"});
    if (!outer)
        co_return std::nullopt;
    co_return KugouDto::httpsLink(valueText(outer));
}

QCoro::Task<> KugouLogin::reportBi(QString event, Json extra)
{
    try {
        const std::optional<KugouUser> stored = m_in.store.load();
        Json body = KugouUtils::reportBody(defaultBody(), m_in.appVersion,
            stored ? stored->vipInfo : QList<KugouVipInfo>(), m_in.clock.nowMSecsSinceEpoch(),
            event, extra);
        co_await m_in.services.auth.dataReport(event, std::move(body));
    } catch (const std::exception &error) {
        Logging::w(u"kugou bi report failed"_s, Logging::describe(error));
    }
}

} // namespace orvia
