/*
 * Reads the marks, quality labels, flags and playing time of a content item out of its JSON, and
 * computes the sizes of a video album card. The services write the same fact under different
 * names, units and nesting, so most answers look at the source first and then try one place after
 * another. A read that yields nothing usable becomes an empty optional, which lets the next place
 * decide. Duration text is built on the seconds, as are milliseconds except for one direct read,
 * so the order of reads in contentItemDurationSeconds shapes both.
 */
#include "orvia_one/shared/content/cards/content_item_marks.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "resource/app_images.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A number as a real, or a text that reads as one; only when above 0.
std::optional<double> positiveDouble(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    double number = 0;
    if (value->is_number()) {
        number = value->get<double>();
    } else if (value->is_string()) {
        bool ok = false;
        number = fromStd(value->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Qt also parses texts such as "inf" and "nan" as numbers, hence the check for a finite value.
    // Zero counts as no reading, so that a caller can go on to its next place.
    if (!std::isfinite(number) || number <= 0)
        return std::nullopt;
    return number;
}

// The first of two reads that gives a positive value.
std::optional<double> positiveDouble(const Json *first, const Json *second)
{
    const std::optional<double> value = positiveDouble(first);
    return value ? value : positiveDouble(second);
}

// Halves away from zero.
qint64 rounded(double value)
{
    return clampedInteger(std::round(value));
}

std::optional<qint64> positiveOrNone(qint64 value)
{
    return value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

const Json *dataMember(const ContentItem &item, std::string_view key)
{
    const Json *data = contentItemDataMap(item);
    return data ? member(*data, key) : nullptr;
}

// "1:02:03" or "4:05": every part an integer, folded from the left.
std::optional<qint64> durationSecondsFromClock(const Json *value)
{
    const QString text = valueText(value);
    // A plain "245" is refused, because without a colon it is no clock text.
    if (text.isEmpty() || !text.contains(u':'))
        return std::nullopt;
    qint64 total = 0;
    for (const QString &part : text.split(u':')) {
        bool ok = false;
        const qint64 number = part.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        // "4:05" gives 4 * 60 + 5 = 245; "1:02:03" goes 1, 62, 3723. An empty part, as in "4:",
        // fails to parse and voids the whole text.
        total = total * 60 + number;
    }
    return positiveOrNone(total);
}

std::optional<qint64> durationSecondsFromClock(const Json *first, const Json *second)
{
    const std::optional<qint64> seconds = durationSecondsFromClock(first);
    return seconds ? seconds : durationSecondsFromClock(second);
}

std::optional<qint64> durationSecondsFromIso(const Json *value)
{
    static const QRegularExpression iso(u"PT(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?"_s);
    const QRegularExpressionMatch match = iso.match(valueText(value));
    if (!match.hasMatch())
        return std::nullopt;
    // A group that did not take part captures an empty text, which converts to 0: "PT4M5S" gives 0
    // + 240 + 5 = 245. A bare "PT" also matches, and its total of 0 ends as none.
    const qint64 total = match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60
        + match.captured(3).toLongLong();
    return positiveOrNone(total);
}

// A service's "duration" in seconds, by the unit its entity type writes it in; 0 when not above
// 0.
double normalizedTrackDurationSeconds(const QString &entityType, double value)
{
    if (value <= 0)
        return 0;
    if (entityType == u"APPLE_MUSIC"_s || entityType == u"KUGOU"_s) {
        // Their unit is unclear (seconds, milliseconds or both scaled): the Apple Music reading.
        const Json number(value);
        return double(AppleMusicDto::durationSecondsFrom(&number));
    }
    // For these the border between seconds and milliseconds lies at 10,000: 9,500 stays 9,500
    // seconds, 215,000 becomes 215.
    if (isOneOf(entityType, {u"TIDAL", u"QOBUZ", u"BUGS", u"ZIRUZIRUZ", u"YOUTUBE"}))
        return value >= 10'000 ? value / 1000 : value;
    // For other entity types the border is 1,000: 999 stays as it is, 215,000 becomes 215.
    return value >= 1000 ? value / 1000 : value;
}

// A "#len" in seconds, milliseconds from 1000 on.
double lengthSeconds(double value)
{
    return value >= 1000 ? value / 1000 : value;
}

QString entityType(const ContentItem &item)
{
    // Upper case matters here, as the callers compare with upper-case names. The first key present
    // wins, even if a later one would name a known service.
    return firstPresentMemberText(item.raw, {"EntityType", "type", "source"}).toUpper();
}

bool isHiresTag(const QString &text)
{
    const QString tag = text.toUpper();
    return tag == u"HIRES_LOSSLESS"_s || tag == u"HI_RES"_s || tag == u"HIRES"_s || tag == u"MQA"_s;
}

bool isQobuzHiresFlag(const Json *value)
{
    if (!value || value->is_null())
        return false;
    // Qobuz flags may come as numbers, where exactly 1 means yes, or as a boolean or text.
    if (value->is_number())
        return value->get<double>() == 1;
    return isTrueOrTrueText(value);
}

bool isHiresPayload(const Json &map, const std::optional<QString> &source)
{
    // An item without a source equals neither name and falls through to the metadata tags and the
    // audio quality below.
    if (source == u"KUGOU"_s) {
        const QString label = memberText(map, "quality_label").toUpper();
        // The label is searched for these parts, not compared whole, so a longer label that
        // contains one of them counts too.
        return label.contains(u"SQ"_s) || label.contains(u"HIRES"_s) || label.contains(u"HI-RES"_s)
            || label.contains(u"DSD"_s);
    }
    if (source == u"QOBUZ"_s) {
        const Json *rights = objectMember(map, "rights");
        // One set flag is enough, whether it sits on the map itself or under its rights.
        return isQobuzHiresFlag(member(map, "hires"))
            || isQobuzHiresFlag(member(map, "hires_streamable"))
            || (rights && isQobuzHiresFlag(member(*rights, "hires_streamable")));
    }
    const Json *metadata = firstPresentMember(map, {"mediaMetadata", "media_metadata"});
    if (metadata && metadata->is_object()) {
        const Json *tags = member(*metadata, "tags");
        if (tags && tags->is_array()) {
            for (const Json &tag : *tags) {
                if (isHiresTag(lenientTextForm(tag)))
                    return true;
            }
        }
    }
    const QString quality = valueText(firstPresentMember(map, {"audioQuality", "audio_quality"}));
    return quality.toUpper() == u"HI_RES"_s || quality.toUpper() == u"HIRES"_s
        || quality.toUpper() == u"MQA"_s;
}

bool isSampleOnly(const Json *map)
{
    // Both members must be there: a missing streamable says nothing about whether the item can be
    // streamed, so it does not make a sample.
    if (!map || !map->is_object() || !hasMember(*map, "streamable")
        || !hasMember(*map, "sampleable"))
        return false;
    const Json *streamable = member(*map, "streamable");
    // Streamable has to be a real boolean false; null, a number or a text does not count as false.
    return streamable->is_boolean() && !streamable->get<bool>()
        && isTrue(member(*map, "sampleable"));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString contentItemPlaceholder(const ContentItem &item)
{
    return AppImages::serviceDefault(contentItemSource(item).value_or(QString()));
}

bool contentItemIsUnitedPlaylist(const ContentItem &item)
{
    // Other kinds are turned away first, since an album or track can carry the same source or type
    // texts.
    if (item.kind != ContentItemKind::playlist && item.kind != ContentItemKind::mix)
        return false;
    return isOneOf(contentItemSource(item).value_or(QString()), {u"UNITED", u"ALL"})
        || isOneOf(memberText(item.raw, "type"), {u"UNITED", u"ALL"});
}

std::optional<QString> contentItemBadgeSource(const ContentItem &item)
{
    const std::optional<QString> source = contentItemSource(item);
    // The combined sources have no service of their own to show. A playlist or mix marked "ALL"
    // gets UNITED, while an album marked "ALL" gets MUSIC.
    if (isOneOf(source.value_or(QString()), {u"UNITED", u"ALL"})
        || isOneOf(memberText(item.raw, "type"), {u"UNITED", u"ALL"}))
        return contentItemIsUnitedPlaylist(item) ? u"UNITED"_s : u"MUSIC"_s;
    return source;
}

std::optional<QString> contentItemSourceBadge(const ContentItem &item)
{
    const std::optional<QString> source = contentItemBadgeSource(item);
    // Without a source there is nothing to look up, so the item goes without a badge.
    return source ? AppImages::sourceBadge(*source) : std::nullopt;
}

std::optional<QString> contentItemTrackBadge(const ContentItem &item)
{
    const std::optional<QString> source = contentItemBadgeSource(item);
    return source ? AppImages::trackBadge(*source) : std::nullopt;
}

std::optional<QString> contentItemBadge(const ContentItem &item)
{
    const std::optional<QString> source = contentItemBadgeSource(item);
    return source ? AppImages::albumBadge(*source) : std::nullopt;
}

std::optional<QString> contentItemKugouQualityBadge(const ContentItem &item)
{
    if (contentItemSource(item) != u"KUGOU"_s)
        return std::nullopt;
    // The payload's label goes first; the item's own raw data is asked when the payload has none.
    const Json *label = presentMember(contentItemPayload(item), "quality_label");
    if (!label)
        label = presentMember(item.raw, "quality_label");
    return AppImages::kugouQualityBadge(valueText(label));
}

std::optional<QString> contentItemQuality(const ContentItem &item)
{
    if (contentItemSourceUpper(item) != u"QOBUZ"_s)
        return std::nullopt;
    const Json *rate = presentMember(contentItemPayload(item), "maximum_sampling_rate");
    if (!rate)
        rate = presentMember(item.raw, "maximum_sampling_rate");
    const QString label = qobuzSamplingRateLabel(rate);
    // An empty label becomes none, so that callers have a single form of absence to test.
    return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
}

std::optional<QString> contentBugsItemQuality(const ContentItem &item)
{
    if (contentItemSource(item) != u"BUGS"_s)
        return std::nullopt;
    const Json *bitrates = member(item.raw, "bitrates");
    if (!bitrates || !bitrates->is_array())
        return std::nullopt;
    for (const Json &rate : *bitrates) {
        // The case of the entry does not matter, and one FLAC entry among several bitrates is
        // enough.
        if (lenientTextForm(rate).toLower() == u"flac"_s)
            return u"FLAC"_s;
    }
    return std::nullopt;
}

bool contentItemIsSample(const ContentItem &item)
{
    if (contentItemSource(item) != u"QOBUZ"_s)
        return false;
    // Either map can decide, but both members must stand in the same one; they are not combined
    // across the two.
    return isSampleOnly(&item.raw) || isSampleOnly(contentItemDataMap(item));
}

bool contentItemIsHires(const ContentItem &item)
{
    const std::optional<QString> source = contentItemSource(item);
    const Json &payload = contentItemPayload(item);
    if (isHiresPayload(payload, source))
        return true;
    // The nested track is judged by the outer item's source, so the same service's rules apply to
    // both maps.
    const Json *isrcTrack = objectMember(payload, "_isrcTrack");
    return isrcTrack && isHiresPayload(*isrcTrack, source);
}

bool contentItemIsExplicit(const ContentItem &item)
{
    // Three places are tried: the payload's own flag, the flag in its attributes, then the content
    // rating. The rating must be exactly "explicit" in lower case, and any other rating text
    // leaves the item unmarked.
    const Json &payload = contentItemPayload(item);
    if (isTrueOrTrueText(member(payload, "explicit")))
        return true;
    const Json *attributes = objectMember(payload, "attributes");
    if (!attributes)
        return false;
    if (isTrueOrTrueText(member(*attributes, "explicit")))
        return true;
    const Json *rating = member(*attributes, "contentRating");
    return rating && rating->is_string() && rating->get<std::string>() == "explicit";
}

bool contentItemUsesBlurredCover(const ContentItem &item)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    const QString source = contentItemSourceUpper(item);
    return source == u"YOUTUBE"_s || source == u"ZIRUZIRUZ"_s || source == u"QOBUZ"_s;
}

// The reads run from the most specific form to the most general, and a form that gives nothing
// positive usually hands over to the next. A device video is an exception: it ends in its own
// branch. Entity type MUSIC then has a different order of reads from the rest, so moving a block
// can change the result for items that carry several lengths.
std::optional<qint64> contentItemDurationSeconds(const ContentItem &item)
{
    const Json &raw = item.raw;
    const QString source = contentItemSourceUpper(item);
    const Json *dataMap = contentItemDataMap(item);

    // The Apple Music form.
    const Json *type = member(raw, "type");
    // The form is recognised by source, by an attributes object or by the type "songs", so an item
    // of another source can enter too. A result of 0 does not end the search.
    if (source == u"APPLE_MUSIC"_s || objectMember(raw, "attributes")
        || (type && type->is_string() && type->get<std::string>() == "songs")) {
        const int seconds = AppleMusicDto::durationSecondsOf(raw);
        if (seconds > 0)
            return seconds;
    }
    if (source == u"KUGOU"_s) {
        const Json *duration = presentMember(raw, "duration");
        const int seconds = AppleMusicDto::durationSecondsFrom(
            duration ? duration : dataMember(item, "duration"));
        if (seconds > 0)
            return seconds;
    }
    const Json *attributes = objectMember(raw, "attributes");
    // Attributes in the raw data hide those in the data map, even when they lack the duration.
    if (!attributes && dataMap)
        attributes = objectMember(*dataMap, "attributes");
    if (attributes && hasMember(*attributes, "durationInMillis")) {
        const int seconds
            = AppleMusicDto::durationSecondsFrom(member(*attributes, "durationInMillis"));
        if (seconds > 0)
            return seconds;
    }
    // A device video's duration decides alone.
    if (source == u"VIDEO"_s) {
        const std::optional<double> seconds
            = positiveDouble(member(raw, "duration"), member(raw, "#len"));
        return seconds ? positiveOrNone(rounded(*seconds)) : std::nullopt;
    }
    // A wrapped item's duration is taken as seconds without a unit test, and only when it is a
    // JSON number above 0.
    if (const Json *inner = objectMember(raw, "item")) {
        const Json *duration = member(*inner, "duration");
        if (duration && duration->is_number() && duration->get<double>() > 0)
            return clampedInteger(duration->get<double>());
    }

    const QString entity = entityType(item);
    // Clock text goes first because its unit is certain, then the duration with its unit judged by
    // entity type, then "#len", and last the ISO text in detailContents.
    if (entity != u"MUSIC"_s) {
        if (const std::optional<qint64> clock
            = durationSecondsFromClock(dataMember(item, "len"), member(raw, "len")))
            return clock;
        if (const std::optional<double> duration
            = positiveDouble(dataMember(item, "duration"), member(raw, "duration"))) {
            const double seconds = normalizedTrackDurationSeconds(entity, *duration);
            if (seconds > 0)
                return rounded(seconds);
        }
        if (const std::optional<double> length
            = positiveDouble(member(raw, "#len"), dataMember(item, "#len"))) {
            // A length that rounds to 0, such as 0.3, is dropped here and the search goes on to
            // the detail contents.
            if (const std::optional<qint64> seconds
                = positiveOrNone(rounded(lengthSeconds(*length))))
                return seconds;
        }
        const Json *detail = dataMap ? objectMember(*dataMap, "detailContents") : nullptr;
        return detail ? durationSecondsFromIso(member(*detail, "duration")) : std::nullopt;
    }

    // The streamer's library: its "#len" decides when it has one.
    if (const std::optional<double> length
        = positiveDouble(member(raw, "#len"), dataMember(item, "#len")))
        return positiveOrNone(clampedInteger(std::floor(lengthSeconds(*length))));
    // Reached when "#len" gave nothing positive. This duration is read as seconds at any size,
    // without the division that large values get in the other branch.
    if (const std::optional<double> duration
        = positiveDouble(member(raw, "duration"), dataMember(item, "duration")))
        return positiveOrNone(rounded(*duration));
    return durationSecondsFromClock(dataMember(item, "len"), member(raw, "len"));
}

std::optional<qint64> contentItemDurationMillis(const ContentItem &item)
{
    if (entityType(item) == u"MUSIC"_s) {
        const std::optional<double> length
            = positiveDouble(member(item.raw, "#len"), dataMember(item, "#len"));
        // A "#len" from 1,000 on is already in milliseconds and keeps its fraction of a second:
        // 215,640 stays 215,640, where the way through whole seconds would give 215,000. A smaller
        // one is in seconds and takes that way.
        if (length && *length >= 1000)
            return clampedInteger(std::floor(*length));
    }
    const std::optional<qint64> seconds = contentItemDurationSeconds(item);
    // Precision here is whole seconds, so 215 becomes 215,000.
    return seconds ? std::optional<qint64>(*seconds * 1000) : std::nullopt;
}

std::optional<QString> contentItemDuration(const ContentItem &item)
{
    const std::optional<qint64> seconds = contentItemDurationSeconds(item);
    return seconds ? std::optional<QString>(formatTime(*seconds)) : std::nullopt;
}

qreal contentVideoAlbumImageWidth(qreal cardWidth)
{
    // A card 324 wide gives 300, and one 20 wide gives 0 instead of -4. The inner max keeps the
    // upper bound from falling below the lower one on a negative width, which std::clamp does not
    // allow.
    return std::clamp(cardWidth - 24, qreal(0), std::max(cardWidth, qreal(0)));
}

qreal contentVideoAlbumImageHeight(qreal cardWidth)
{
    // The divisor is 5 / 7, so a width of 300 gives a height of 420.
    return contentVideoAlbumImageWidth(cardWidth) / 0.7142857142857143;
}

qreal contentVideoAlbumExtent(qreal cardWidth)
{
    // The fixed parts add up to 76.8 whatever the width: a card 324 wide comes to 420 + 76.8 =
    // 496.8, and one of 24 or less still takes 76.8.
    return contentVideoAlbumImageHeight(cardWidth) + 6 + 41.6 + 6 + 19.2 + 4;
}

} // namespace orvia
