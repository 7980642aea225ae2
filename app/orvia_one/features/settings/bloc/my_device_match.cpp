/*
 * Decides whether a device registered to the member is the connected streamer, and maps product
 * and device type names to what the screen shows. The streamer may be known by a token, a device
 * id or both, and an id may come with or without the prefix. The helpers bring these to a common
 * form, and the match tries the full ids first and the short ids after them.
 */
#include "orvia_one/features/settings/bloc/my_device_match.h"

#include "models/member.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int LongEnough = int(MemberIdPrefix.size()) + MemberShortIdLength;

bool isLongEnough(const QString &id)
{
    return id.size() >= LongEnough;
}

bool hasPrefix(const QString &id)
{
    // Only the id is upper-cased, so letters in MemberIdPrefix have to be capitals for anything to
    // match.
    return id.toUpper().startsWith(MemberIdPrefix);
}

QString withPrefix(const QString &id)
{
    return hasPrefix(id) ? id : MemberIdPrefix.toString() + id;
}

// Cuts by position without checking that the prefix is there. Callers test isLongEnough() first,
// as a shorter id would give a short or empty result.
QString shortIdOf(const QString &id)
{
    return id.mid(MemberIdPrefix.size(), MemberShortIdLength);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<QString> memberOrviaIdOf(const DeviceConnection &connection)
{
    const QString token = connection.orviaToken.value_or(QString());
    // A long enough token wins over the device id and is cut to prefix plus short id, dropping
    // whatever follows.
    if (isLongEnough(token))
        return token.left(LongEnough);
    const QString id = connection.deviceId.value_or(QString()).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return withPrefix(id);
}

bool isCurrentMemberDevice(const MemberDeviceItem &device, const DeviceConnection &connection)
{
    const QString &orviaId = device.orviaId;
    if (const std::optional<QString> memberId = memberOrviaIdOf(connection);
        memberId && orviaId == *memberId)
        return true;
    QString id = connection.deviceId.value_or(QString()).trimmed();
    if (!id.isEmpty()) {
        if (orviaId == id || orviaId == withPrefix(id))
            return true;
        // A full id is reduced to its short part; an id without the prefix is compared below as it
        // stands.
        if (hasPrefix(id) && isLongEnough(id))
            id = shortIdOf(id);
        // This comparison ignores case, while the token comparisons further down do not.
        if (isLongEnough(orviaId) && shortIdOf(orviaId).toUpper() == id.toUpper())
            return true;
    }
    const QString token = connection.orviaToken.value_or(QString());
    if (isLongEnough(token)) {
        const QString tokenShort = shortIdOf(token);
        if (isLongEnough(orviaId) && shortIdOf(orviaId) == tokenShort)
            return true;
        // Also matches a registered id too short for the check above, such as the bare short id.
        if (orviaId.endsWith(tokenShort))
            return true;
    }
    return false;
}

QString memberShortIdOf(const QString &id, const QString &fallback)
{
    return isLongEnough(id) ? shortIdOf(id) : fallback;
}

QString memberDisplayProductName(const QString &productName)
{
    if (productName == u"TK330T"_s)
        return u"TK310"_s;
    if (productName == u"TK450A"_s)
        return u"TK450"_s;
    return productName;
}

// Differs from the display name for "TK311A", which uses the "TK310" picture but keeps its own
// name on screen.
QString memberProductImageType(const QString &productName)
{
    if (productName == u"TK330T"_s || productName == u"TK311A"_s)
        return u"TK310"_s;
    if (productName == u"TK450A"_s)
        return u"TK450"_s;
    return productName;
}

QString memberRcTypeIcon(const QString &deviceType)
{
    if (deviceType == u"Android phone"_s || deviceType == u"iPhone"_s)
        return u"assets/images/png/error_phone.png"_s;
    if (deviceType == u"Android tab"_s || deviceType == u"iPad"_s)
        return u"assets/images/png/error_tablet.png"_s;
    if (deviceType == u"macOS PC"_s || deviceType == u"Windows PC"_s)
        return u"assets/images/png/error_monitor.png"_s;
    // The names are matched exactly, case included; any other type has no icon path.
    return {};
}

} // namespace orvia
