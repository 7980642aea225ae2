#include "sources/kugou/kugou_utils.h"

#include "core/lenient_json.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace orvia::KugouUtils {

namespace {
namespace ORVIA_UNIT {

const QString ClientIp = u"192.168.0.37"_s;
const QString FeatureVersion = u"20260318"_s;
constexpr int NonceLength = 32;

} // namespace ORVIA_UNIT
} // namespace

QString generateNonce()
{
    QString nonce;
    nonce.reserve(ORVIA_UNIT::NonceLength);
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < ORVIA_UNIT::NonceLength; ++i)
        nonce.append(QChar(32 + int(random->bounded(95))));
    return nonce;
}

QString deviceIdFromOrviaToken(const std::optional<QString> &deviceToken)
{
    QString id = deviceToken.value_or(QString());
    id.remove(u"ORVIA"_s);
    id.remove(u"ABCD"_s);
    return id;
}

Json defaultBody(const BodyFields &fields)
{
    const QString override = fields.deviceIdOverride.value_or(QString());
    Json body = Json::object();
    body["pid"] = fields.partnerId;
    body["device_id"] = override.isEmpty() ? deviceIdFromOrviaToken(fields.deviceToken) : override;
    body["client_ip"] = ORVIA_UNIT::ClientIp;
    body["timestamp"] = fields.nowMs / 1000;
    body["nonce"] = generateNonce();
    body["userid"] = fields.userId.value_or(QString());
    body["token"] = fields.token.value_or(QString());
    body["feature_ver"] = ORVIA_UNIT::FeatureVersion;
    return body;
}

Json userIpBody(const QString &partnerId, qint64 nowMs, const std::optional<QString> &deviceToken)
{
    Json body = defaultBody({.partnerId = partnerId,
        .nowMs = nowMs,
        .deviceToken = deviceToken,
        .token = QString(),
        .userId = QString()});
    body.erase("userid");
    body.erase("token");
    return body;
}

void merge(Json &body, const Json &extra)
{
    if (!extra.is_object())
        return;
    for (const auto &[key, value] : extra.items())
        body[key] = value;
}

std::optional<KugouVipInfo> findByType(const QList<KugouVipInfo> &list, const QString &type)
{
    for (const KugouVipInfo &info : list) {
        const QString lower = info.productType.toLower();
        if (info.productType == type)
            return info;
        if (type == QLatin1String(UltraTier) && lower.contains(u"ultra"_s))
            return info;
        if (type == QLatin1String(ProTier)
            && (lower.contains(u"auru_pro"_s)
                || (lower.contains(u"pro"_s) && !lower.contains(u"ultra"_s))))
            return info;
    }
    return std::nullopt;
}

bool isVipActive(const std::optional<KugouVipInfo> &info, qint64 nowMs)
{
    if (!info)
        return false;
    QString end = info->endTime.trimmed();
    if (end.isEmpty())
        return false;
    const qsizetype blank = end.indexOf(u' ');
    if (blank >= 0)
        end[blank] = u'T';
    const QDateTime at = QDateTime::fromString(end, Qt::ISODateWithMs);
    if (!at.isValid())
        return false;
    return nowMs < at.toMSecsSinceEpoch();
}

std::optional<QString> tier(const QList<KugouVipInfo> &list, qint64 nowMs)
{
    if (list.isEmpty())
        return std::nullopt;
    const QString ultra = QLatin1String(UltraTier);
    const QString pro = QLatin1String(ProTier);
    if (isVipActive(findByType(list, ultra), nowMs))
        return ultra;
    if (isVipActive(findByType(list, pro), nowMs))
        return pro;
    return std::nullopt;
}

std::optional<KugouVipInfo> tierVipInfo(const QList<KugouVipInfo> &list, qint64 nowMs)
{
    const std::optional<QString> active = tier(list, nowMs);
    if (!active)
        return std::nullopt;
    return findByType(list, *active);
}

QString tierEndDate(const QList<KugouVipInfo> &list, qint64 nowMs)
{
    const std::optional<KugouVipInfo> info = tierVipInfo(list, nowMs);
    if (!info || info->endTime.isEmpty())
        return {};
    return info->endTime.section(u' ', 0, 0).trimmed();
}

QString vipType(const QList<KugouVipInfo> &list, qint64 nowMs)
{
    if (list.isEmpty())
        return u"0"_s;
    if (list.size() == 2)
        return u"1&2"_s;
    return tier(list, nowMs) == QLatin1String(UltraTier) ? u"2"_s : u"1"_s;
}

QString eventName(const QString &event)
{
    static const QHash<QString, QString> names{{u"page_exposure"_s, u"Page_Exposure"_s},
        {u"page_click"_s, u"Page_Click"_s}, {u"login"_s, u"Login"_s}, {u"play"_s, u"Play"_s},
        {u"favor"_s, u"Favor"_s}, {u"download"_s, u"Download"_s}, {u"search"_s, u"Search"_s}};
    return names.value(event, event);
}

Json reportBody(Json common, const QString &appVersion, const QList<KugouVipInfo> &vipInfo,
    qint64 nowMs, const QString &event, const Json &extra)
{
    common["manufacturer"] = "TESSEL";
    common["pname"] = "HiFi Orvia";
    common["apk_ver"] = appVersion.isEmpty() ? u"0"_s : appVersion;
    common["vip_type"] = vipType(vipInfo, nowMs);
    common["event_name"] = eventName(event);
    merge(common, extra);
    return common;
}

QString searchSlots(const QString &query)
{
    const QString value = query.trimmed();
    if (value.isEmpty())
        return u"[]"_s;
    Json slots = Json::array();
    for (const char *name : {"song", "singer", "album", "playlist"}) {
        Json slot = Json::object();
        slot["name"] = name;
        slot["value"] = value;
        slots.push_back(std::move(slot));
    }
    return QString::fromStdString(slots.dump());
}

qint64 toInt(const Json *value)
{
    return integerPartOrDecimalText(value).value_or(0);
}

bool toFlag(const Json *value)
{
    if (!value || value->is_null())
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    const QString text = lenientTextForm(*value);
    return text == u"true"_s || text == u"1"_s;
}

Json categoryId(const QString &text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? Json(number) : Json(text);
}

QString phoneCode(const QString &areaCode)
{
    const QString code = areaCode.trimmed();
    if (code.isEmpty())
        return u"+86"_s;
    if (code.startsWith(u'+'))
        return code;
    return u"+"_s + code;
}

} // namespace orvia::KugouUtils
