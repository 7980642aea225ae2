#include "data/noti/device_noti_message.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::optional<int> truncated(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return narrowToInt(clampedInteger(value));
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<Json> DeviceNotiMessage::dataObj() const
{
    if (const Json *value = member(payload, "dataObj"))
        return *value;
    return std::nullopt;
}

std::optional<QString> DeviceNotiMessage::playerType() const
{
    if (const Json *value = presentMember(payload, "playerType"))
        return lenientTextForm(*value);
    return std::nullopt;
}

std::optional<int> DeviceNotiMessage::position() const
{
    // A streamer that sends the flag as text or a boolean sends no usable position: reading it
    // as absent keeps the mute handler running instead of failing on the value.
    const Json *value = presentMember(payload, "position");
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_number_integer())
        return narrowToInt(clampedInteger(*value));
    return ORVIA_UNIT::truncated(value->get<double>());
}

std::optional<int> DeviceNotiMessage::volume() const
{
    const Json *value = presentMember(payload, "volume");
    if (!value)
        return std::nullopt;
    if (value->is_number_integer())
        return narrowToInt(clampedInteger(*value));
    if (value->is_number())
        return ORVIA_UNIT::truncated(value->get<double>());
    bool ok = false;
    const int number = lenientTextForm(*value).trimmed().toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

QString DeviceNotiMessage::normalizeIp(const std::optional<QString> &address)
{
    if (!address || address->isEmpty())
        return {};
    QString ip = address->trimmed();
    if (ip.startsWith(u"::ffff:"_s))
        ip.remove(0, 7);
    if (ip.startsWith(u'[') && ip.endsWith(u']'))
        ip = ip.mid(1, ip.size() - 2);
    if (const qsizetype zone = ip.indexOf(u'%'); zone > 0)
        ip.truncate(zone);
    return ip;
}

} // namespace orvia
