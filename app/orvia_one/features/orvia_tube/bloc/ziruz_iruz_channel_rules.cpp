/*
 * Picks the values the channel page shows out of loosely shaped JSON records and turns numbers
 * into display text. Text fields are looked up under several key names in turn, and other values
 * are checked for their type first, so an unexpected record gives an empty or zero result. The
 * functions share no state and can be called in any order.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_rules.h"

#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"

#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::ziruz_iruz_channel {

namespace {
namespace ORVIA_UNIT {

// The order of the keys is their priority, and an empty text does not stop the search: with "name"
// empty and "channelName" set to "A", name() gives "A".
QString firstText(const Json &record, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        const QString text = memberText(record, key);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString banner(const Json &channel)
{
    return firstText(channel, {"bannerUrl", "bannerImageUrl", "banner"});
}

QString picture(const Json &channel)
{
    return firstText(channel, {"avatarUrl", "thumbnailUrl", "profileImgUrl", "thumbnail"});
}

QString name(const Json &channel)
{
    return firstText(channel, {"name", "channelName", "channelNm"});
}

QList<Json> videos(const Json &answer)
{
    QList<Json> found;
    const Json *items = presentMember(answer, "relatedItems");
    if (!items || !items->is_array())
        return found;
    for (const Json &item : *items) {
        // Later lookups read these entries by key, so a null or a plain text in the array is
        // dropped here.
        if (item.is_object())
            found.append(item);
    }
    return found;
}

std::optional<Json> nextPage(const Json &answer)
{
    const Json *next = presentMember(answer, "nextPage");
    // A next page without an address cannot be asked for, so it counts as no next page.
    if (!next || !next->is_object() || memberText(*next, "url").isEmpty())
        return std::nullopt;
    return *next;
}

QString videoTitle(const Json &video)
{
    return firstText(video, {"name", "title"});
}

QString videoThumbnail(const Json &video)
{
    return firstText(video, {"thumbnailUrl", "thumbnail"});
}

QString videoChannelName(const Json &video)
{
    return ZiruzIruzDto::channelName(video);
}

qint64 wholeNumber(const Json &video, const char *key)
{
    // Zero stands for missing too, and both text functions below turn it into an empty string.
    return integerPartOrDecimalText(presentMember(video, key)).value_or(0);
}

QString durationText(qint64 seconds)
{
    if (seconds < 1)
        return {};
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 rest = seconds % 60;
    // Seconds are padded to two digits: 65 gives "1:05".
    const QString secondsText = u"%1"_s.arg(rest, 2, 10, QChar(u'0'));
    if (hours == 0)
        return u"%1:%2"_s.arg(minutes).arg(secondsText);
    // From an hour on the minutes are padded as well: 3725 splits into 1, 2 and 5 and gives
    // "1:02:05".
    return u"%1:%2:%3"_s.arg(hours).arg(minutes, 2, 10, QChar(u'0')).arg(secondsText);
}

QString viewCountText(qint64 count, const QString &label)
{
    // An unknown count reads as 0, so the label is left out rather than shown with a zero.
    if (count <= 0)
        return {};
    return label + u' ' + QString::number(count);
}

} // namespace orvia::ziruz_iruz_channel
